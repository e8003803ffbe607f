// Design parameters of the wall section: material strengths, safety factors, strain limits, crack
// width and restraint values, and the switches of the design. Members in the order of the hand-over
// file.
#pragma once

#include "platform/runtime/arr.h"

#include <cstdint>

namespace tovu {

struct Bempar {
    float BETAWN = 0, BETAR = 0, BETAS = 0; // nominal and design concrete strength, steel yield [MN/m2]
    float RNU1 = 1.75f, RNU2 = 2.1f;        // safety factor when the steel governs / all compressed
    float WKCA = 0, RKZT = 0, RKE = 0, FAKZ = 0, FAKL = 0;
    float EPSBM = -0.0035f, EPSBZD = -0.002f, EPSBD = -0.00265f, EPSG = -0.002f, EPSEM = 0.005f;
    float ESTAHL = 2.1e8f;      // steel modulus [kN/m2]
    plat::Arr<float, 4> SIGZ{}; // allowable steel stresses [MN/m2]
    float GAMF = 0, GAMM = 0;
    std::int16_t ISTG = 0, ILF = 0, IBTY = 0, IBTYP = 0, IBIE = 0;
    std::int16_t ISCHU = 0, IMINB = 0, IRIS = 0;
    std::int16_t IQTYP = 0; // 1 circular piles, 2 rectangular, 3 sheet pile, 4 steel profile
    std::int16_t INORM = 0;
};

extern Bempar bempar;

} // namespace tovu
