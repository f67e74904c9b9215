#include "common/trig.h"

#include "common/records.h"

#include <cmath>

void BuildTrigTables()
{
    // This value of pi and this order of operations: the tables must match bit for bit.
    for (int i = 0; i < TrigTableSize; i++) {
        const double radians = i * 3.1415926535 / 180;
        sinTable[i] = static_cast<float>(std::sin(radians));
        cosTable[i] = static_cast<float>(std::cos(radians));
    }
}
