// Design results of a stage: per design range and force set (index (range - 1) * 6 + set, sets MAXN,
// MINN, MAXM, MINM, MAXQ, MINQ) the deciding forces, the bending, crack and sheet-pile results; the
// forces of the design points; the shear design per design point and per decisive section; the
// moment reduction. Members in the order of the hand-over file.
#pragma once

#include "incl/rech1.h"
#include "platform/runtime/arr.h"

#include <cstdint>

namespace tovu {

inline constexpr int DESIGN_ENTRIES = 66; // 11 ranges x 6 force sets

struct Bemerg {
    using Entries = plat::Arr<float, DESIGN_ENTRIES>;
    using Flags = plat::Arr<std::int16_t, DESIGN_ENTRIES>;
    Flags IBST{}, IRST{}, KPS{}, IQPS{};
    std::int16_t NSPPR = 0, KSPPR = 0, NDSCH = 0;
    Entries ASBA{}, ASBI{}, ASBG{}, EPSA{}, EPSI{}, EPSB{}, MUES{}, MUEB{}, MUEK{}, XBEM{}, ZHEB{};
    Entries ASKA{}, ASKI{}, ASSA{}, ASSI{}, DSRI{}, SSRI{}, WKRI{}, NRIL{}, MRIL{}, NRIZ{}, MRIZ{};
    Entries ZPS{}, NPS{}, MPS{}, QPS{};
    plat::Arr<float, 11> ZBER{}; // lever arm per range, -999.9 = none
    plat::Arr<float, 3> SIGMX{};
    std::int16_t NSBER = 0, NPSCH = 0;                   // shear: support intervals, last point reached
    plat::Arr<std::int16_t, MAX_RESULT_POINTS> KQSCH{};  // shear: section row per design point
    plat::Arr2<float, MAX_RESULT_POINTS + 1, 3> SGBEM{}; // N, M, Q of the design points (slot n+1 spare)
    float BKSCH = 0;                                     // shear: width of a circular section [m]
    plat::Arr<std::int16_t, MAX_RESULT_POINTS> KSCH{};   // shear zone or zone status per design point
    plat::Arr<float, MAX_RESULT_POINTS> TAU0{}, TAUR{}, ASBU{};
    plat::Arr2<float, 2, 20> MSX{};        // decisive sections: depth
    plat::Arr2<std::int16_t, 2, 20> MSK{}; // and section row
    plat::Arr2<float, 2, 20> MSN{}, MSM{}, MSQ{}, MST0{}, MSTR{}, MSAS{};
    std::int16_t KMABF = 0, KMABS = 0; // moment reduction done: field, support
    float MMABF = 0, ZMABF = 0, MMABS = 0, ZMABS = 0, MWAB = 0;
};

extern Bemerg bemerg;

} // namespace tovu
