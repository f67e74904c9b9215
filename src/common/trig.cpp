#include "common/trig.h"

#include "common/records.h"

#include <cmath>

void BuildTrigTables()
{
    // This value of pi and this order of operations: the tables must match bit for bit.
    for (int i = 0; i < TrigTableSize; i++) {
        const double radians = i * TablePi / 180;
        sinTable[i] = static_cast<float>(std::sin(radians));
        cosTable[i] = static_cast<float>(std::cos(radians));
    }
}

namespace {

int TableIndex(int degrees)
{
    // No heading in play strays further than one turn either way; one that
    // does is a fault worth stopping a debug build for.
    assert(degrees >= -359 && degrees <= 718);
    const int index = degrees % TrigTableSize;
    return index < 0 ? index + TrigTableSize : index;
}

} // namespace

float TableSin(int degrees)
{
    return sinTable[TableIndex(degrees)];
}

float TableCos(int degrees)
{
    return cosTable[TableIndex(degrees)];
}
