#pragma once

// Fills sinTable and cosTable: entry i is the sine (cosine) of i degrees,
// computed in double precision and rounded to float.
void BuildTrigTables();
