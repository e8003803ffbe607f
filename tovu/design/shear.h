// Shear design of concrete wall sections after DIN 1045 (July 1988): the zone design between two
// supports or a support and a zero point of the shear force, its reference shear stress, the
// interpolation of the force lines at the decisive sections and the reduction near direct supports,
// and the lever-arm factor of a circular section. Lengths in m, forces in kN and kNm, stresses in
// kN/m2, stirrup areas in cm2/m, BETAS in MN/m2.
#pragma once

#include "tovu/earthpressure/vec.h"

#include <cstdint>

namespace tovu {

// Zone status of a concrete class outside the limit tables (class index below 1): the zone is refused.
inline constexpr std::int16_t SHEAR_CLASS_REFUSED = 20000;

// Lever-arm factor of a circular section of radius RA with reinforcement amount AS and reinforced
// sector angle T in degrees (0 counts as 360).
float Faktoz(float RA, float AS, float T);

// Reference shear stress T0 of one section: V/(B z) when cracked or without normal force (STATE 0);
// for a fully compressed section (STATE 1) the largest principal tensile stress, with Q the strut
// value; for a fully tensioned one (STATE 2) V over the width times the distance of the layers.
// Kinds: 0 rectangular slab, 1 rectangular beam, 3 circle with a given width, 4 full circle.
void Spanng(float M, float V, float N, float Z, std::int16_t K, float B, float H, float DA, float DI,
            float &T0, float &Q, std::int16_t &STATE);

// Force values of the zone's lines at abscissa XX; a point within 0.001 is taken exactly, a jump
// (two points at one abscissa) takes the slope of the next pair.
void Schnin(std::int16_t NP, RVec X, RVec M, RVec V, RVec N, RVec Z, IVec KQ, float XX, float &MM, float &VV,
            float &NN, float &ZZ, std::int16_t &ROW);

// Shear share at abscissa XX from concentrated loads near a direct support whose region ends at XL
// (zone start when XX < XL, zone end otherwise).
void Deltqu(float XX, RVec X, RVec V, std::int16_t NP, float XL, float L, float &DV);

// Outputs of the decisive sections of one zone, index 1 near its start and 2 near its end.
struct Decisive {
    float DX[2]{}, DM[2]{}, DV[2]{}, DN[2]{}, DT0[2]{}, DTR[2]{}, DAS[2]{};
    std::int16_t DK[2]{};
};

// Shear design of one zone of NP design points (abscissa X from the zone start, M, V >= 0, N, lever
// arm Z, section row KQ) with the section rows K, B, H, DA, DI; L the zone length, KA/KE the kinds of
// the zone's upper and lower end (1 free, 2 direct support) and BA/BE their support widths. Results:
// TAU0, TAUR, AS per point (V rewritten by the end reductions), the shear zone KZ 1 to 4, the zone
// status ST (0; 1 zone 4; 1000 inclined compression failed, 1001 with zone 4; 10000 too few points;
// SHEAR_CLASS_REFUSED) and the decisive sections.
void Qschub(std::int16_t NP, RVec X, RVec M, RVec V, RVec N, RVec Z, IVec KQ, IVec K, RVec B, RVec H, RVec DA,
            RVec DI, float L, std::int16_t KA, std::int16_t KE, float BA, float BE, float BETAWN, float BETAS,
            RVec TAU0, RVec TAUR, RVec AS, std::int16_t &KZ, std::int16_t &ST, Decisive &DEC);

} // namespace tovu
