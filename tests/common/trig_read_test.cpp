#include "common/records.h"
#include "common/trig.h"

#include <gtest/gtest.h>

// A degree from game data is read modulo 360: 360 is 0 degrees (not 1, as
// wrapping a heading would give), and a negative turn reads the same entry.
TEST(TrigRead, DegreesReducedModulo360)
{
    ZeroAllRecords();
    BuildTrigTables();
    struct Case {
        int degrees;
        int entry;
    };
    const Case cases[] = {{0, 0},     {90, 90},  {359, 359}, {360, 0}, {361, 1},
                          {718, 358}, {-1, 359}, {-90, 270}, {-359, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        EXPECT_EQ(TableSin(c.degrees), sinTable[c.entry]);
        EXPECT_EQ(TableCos(c.degrees), cosTable[c.entry]);
    }
}
