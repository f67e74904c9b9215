#include "common/records.h"
#include "common/trig.h"

#include <gtest/gtest.h>

// The tables use a pi cut short at 3.1415926535, which shows where the exact
// value would be zero: those entries stay tiny but non-zero.
TEST(TrigTables, ExactEntriesAndTheShortPi)
{
    ZeroAllRecords();
    BuildTrigTables();
    EXPECT_EQ(sinTable[0], 0.0f);
    EXPECT_EQ(cosTable[0], 1.0f);
    EXPECT_EQ(sinTable[30], 0.5f);
    EXPECT_EQ(sinTable[90], 1.0f);
    EXPECT_EQ(cosTable[180], -1.0f);
    EXPECT_EQ(sinTable[270], -1.0f);
    EXPECT_GT(cosTable[90], 0.0f);
    EXPECT_LT(cosTable[90], 1e-10f);
    EXPECT_GT(sinTable[180], 0.0f);
    EXPECT_LT(sinTable[180], 1e-9f);
    EXPECT_EQ(sinTable[45], 0.70710677f);
    EXPECT_EQ(cosTable[60], 0.5f);
    EXPECT_EQ(sinTable[359], -0.017452406f);
}
