// Excavation state block: ground and excavation levels, wall foot, safety factors, redistribution
// figure, active supports and the switches of the state. Members in the order of the hand-over file.
#pragma once

#include "incl/grube.h"
#include "platform/runtime/arr.h"

#include <cstdint>

namespace tovu {

struct Aushub {
    plat::Arr<float, 2> ZAUS{}; // ground level of side 1, excavation level of side 2
    float ZF = 0;               // depth of the wall foot
    float ZLN = 0;
    float ESPG = 0; // degree of fixity of the foot (0..1)
    float ETA = 0, ETA2 = 0, ETAZV = 0;
    plat::Arr<float, 4> ZUM{}; // depths of the redistribution figure
    plat::Arr<float, 4> FUM{}; // relative ordinates of the redistribution figure
    float FEAM = 0;
    std::int16_t NUM = 0, IANZA = 0;
    std::int16_t IANZH = 0, INDZV = 0;
    plat::Arr<std::int16_t, MAX_SUPPORTS> INDAH{}; // active supports, from the top down
    std::int16_t KATYP = 0, KF = 0, KC = 0, KEW = 0, KWL = 0;
    std::int16_t KVIT = 0, KEL = 0, KFED = 0, KNUL = 0;
    std::int16_t KEAM = 0, KBR = 0;
};

extern Aushub aushub;

} // namespace tovu
