// Calculation block RECH of the excavation engine: resultants and depths of the state, support
// forces and displacements, the result points of the wall with pressure, deflection and forces.
// The block has two include parts, rech1 and rech2: both name this one declaration.
#pragma once

#include "incl/boden.h"
#include "incl/grube.h"
#include "platform/runtime/arr.h"

#include <cstdint>

namespace tovu {

inline constexpr int MAX_RESULT_POINTS = 200;

struct Rech {
    float SBETT = 0, EI = 0, EINEU = 0, RWI = 0, RFI = 0, GG = 0;
    float SVL = 0, EAV = 0, EPV = 0, EPH = 0, DELE = 0, VC = 0, DELPC = 0, EWID = 0, HC = 0;
    float ZQ0 = 0;
    float ZKBR = 0, ETAHY = 0;
    float SVA = 0, FAKA = 0, DAFI = 0;
    float ZZV = 0, ZSPW = 0, ZTEPH = 0;
    float AVORH = 0, AZUL = 0, AAVORH = 0, AAZUL = 0, AVORHW = 0, AZULW = 0;
    plat::Arr<float, MAX_SUPPORTS> WFED{}, PFED{}; // prescribed displacement and preload per support
    plat::Arr<float, MAX_SUPPORTS> WAN{}, PAN{};   // computed displacement and force per support
    float ETAV = 0, WMAX = 0, ZWMAX = 0;
    float TT = 0, RTZ = 0;
    float HKOF = 0, MKOPF = 0, ERWRE = 0, FUSTKR = 0;
    plat::Arr<float, 12> WSTM{}, WSTQ{};
    plat::Arr<float, MAX_LAYERS> RLR{}, RLK{};
    float ZRMAX = 0, ZERSB = 0, ZFMAXM = 0, ZSMINM = 0;
    plat::Arr<float, 10> ZINFUE{}; // zero crossings of a diagram cleared of tension
    std::int16_t NERG = 0, NANZDR = 0;
    std::int16_t KITDEL = 0, KV = 0, KFF = 0, KEWW = 0;
    std::int16_t JSED = 0, JSEW = 0, JSAU = 0, JSWA = 0, JSPF = 0; // 0 = stale, 1 = up to date
    std::int16_t IZV = 0, KWEIS = 0, NDRUER = 0, NERBE = 0, NTAUF = 0;
    std::int16_t ISC = 0, KATYPA = 0, ITRAE = 0;
    plat::Arr<std::int16_t, MAX_SUPPORTS> KCAN{}; // 1 = spring, 0 = prescribed displacement
    std::int16_t KVDIR = 0;
    plat::Arr<float, MAX_RESULT_POINTS> ZERG{}, HDRUCU{}, HDRUCN{}, RWW{}, RMO{}, RQU{}, RNO{};
    plat::Arr<std::int16_t, MAX_RESULT_POINTS> ITSCH{}; // bits 1 and 8 mark design points
};

extern Rech rech;

} // namespace tovu
