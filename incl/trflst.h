// Copy of the point-load records of the current load, kept by the load list for its self-check.
// Up to five records of up to four points each, and the expected absolute positions of the points.
#pragma once

#include "platform/runtime/arr.h"

namespace qel {

struct Trflstblk {
    int nlines = 0;                 // records written for the current load
    plat::Arr<int, 5> ifspei;       // span number of record l
    plat::Arr<int, 5> nspalt;       // point count of record l
    plat::Arr2<float, 5, 4> gspeic; // g of point k of record l, as written
    plat::Arr2<float, 5, 4> pspeic;
    plat::Arr2<float, 5, 4> dspeic; // distance of point k, as written
    plat::Arr<float, 5> xlast;      // expected absolute position of point j

    friend bool operator==(const Trflstblk &, const Trflstblk &) = default;
};

extern Trflstblk trflst;

} // namespace qel
