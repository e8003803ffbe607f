// Shared data of the output program: the curve storage of the diagrams, the support values of the
// result file, the shear-picture flag, the highest picture drawn and the load count's self-weight
// part while the count is unpacked.
#pragma once

#include "platform/runtime/arr.h"

namespace qel {

inline constexpr int kCurveRoom = 600;     // room of every curve array (fanco's d is at most this)
inline constexpr int kCurvePoints = 520;   // points of the pictures' curve storage
inline constexpr int kOutputSupports = 11; // supports of the per-support arrays

struct Ruvcom {
    // Curves over the beam (fanco in the pictures): abscissa, the two values and their label flags
    // (-1 no label, 0 centred, 1 ending at the point, 2 beginning after it).
    plat::Arr<float, kCurveRoom> x, c1, c2;
    plat::Arr<int, kCurveRoom> f1, f2;
    // Per support, from the records 530: permanent, full-load, minimum and maximum reaction [kN],
    // smallest and largest moment of the rotational spring [kNm]; `supports` of them were read.
    plat::Arr<float, kOutputSupports> rg, rv, rmin, rmax, smin, smax;
    int supports = 0;
    int shear_picture = 0; // 1 when the shear listing found picture 104 worth listing
    int highest_picture = 0;
    int selfweight_held = 0; // loads from self-weight kept aside while the load count is unpacked
};

extern Ruvcom ruvcom;

// Unpacks the load count of m05 (100 or more: the hundreds go aside) and packs it again (when
// loads from self-weight exist and the count is below 100).
void unpack_load_count();
void pack_load_count();

void reset_output_blocks();

} // namespace qel
