// General data and materials of the continuous beam. Filled by the defaults or the input-file
// reader, changed by the general data mask, read by every program of the beam family.
#pragma once

namespace qel {

struct M02 {
    int concrete = 0;         // 1 reinforced concrete, 0 another material (no design)
    int design = 0;           // 1 design after the analysis, 0 analysis only
    int dflt_marker = 0;      // 1 after Rddfts, 100 when a new input was left backwards before its first mask
    int grade = 0;            // concrete grade 15, 25, 35, 45, 55
    int steel_bending = 0;    // 1 BSt 220/340, 3 BSt 420 S, 4 BSt 500 S
    int steel_shear = 0;      // as steel_bending
    int openings = 0;         // 1 the web has openings
    int selfweight = 0;       // 0 none, 1 T-beams without the slab part, 2 with the slab part
    int picture = 0;          // 1 the beam pictures are shown beside the masks
    float emod = 0.0f;        // modulus of elasticity, MN/m²
    float unit_weight = 0.0f; // kN/m³

    friend bool operator==(const M02 &, const M02 &) = default;
};

extern M02 m02;

} // namespace qel
