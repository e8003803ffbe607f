// Input image of the excavation position: every field of the input file "ARB1", the per-stage
// arrays, and the case data of the current stage (kept per stage in "lastda.dat").
#pragma once

#include "platform/runtime/arr.h"
#include "platform/runtime/text.h"

#include <cstdint>

namespace tovu {

// The sixteen soil properties of a layer, ESCH(k)(layer, side), numbered in the order of the file.
namespace esch {
enum Property : int {
    thickness = 1,                     // [m]
    friction_angle = 2,                // [degrees]
    active_wall_friction = 3,          // [degrees], of the active pressure
    cohesion = 4,                      // [kN/m²], of the active side
    unit_weight = 5,                   // [kN/m³]
    buoyant_unit_weight = 6,           // [kN/m³], under buoyancy
    permeability = 7,                  // taken divided by 1000 when positive, else not given
    passive_wall_friction = 8,         // [degrees], of the passive pressure
    passive_cohesion = 9,              // [kN/m²], of the passive side
    minimum_pressure_coefficient = 10, // given, with KMIN
    given_active_coefficient_1 = 11,   // given active coefficient for KE = 1
    given_active_coefficient_3 = 12,   // ... for KE = 3
    given_diagram_top = 13,            // the given diagram (KART = 3) at the layer's top
    given_diagram_bottom = 14,         // ... at its bottom
    given_active_coefficient_2 = 15,   // ... for KE = 2
    given_passive_coefficient = 16,    // given, with KWI = 2
};
} // namespace esch

// Bounds of the image; a count in the file beyond its bound is an input error.
inline constexpr int kMaxLayers = 21;       // per side (the engine takes 20)
inline constexpr int kMaxSurcharges = 9;    // soil surcharges, general and per stage
inline constexpr int kMaxWallLoads = 9;     // loads on the wall, general and per stage
inline constexpr int kMaxSupports = 10;     // anchor or strut rows
inline constexpr int kMaxRectRows = 5;      // rectangular design sections
inline constexpr int kMaxSheetRows = 10;    // sheet-pile section table
inline constexpr int kMaxFactorRows = 11;   // layer-factor rows
inline constexpr int kMaxStages = 10;       // excavation stages
inline constexpr int kMaxStageRows = 10;    // subgrade, pre-pressure, load, design rows of a stage
inline constexpr int kMaxEnvelopeRows = 10; // envelope design ranges and rounded supports

// The case data of one stage (records R75 to R95 and R126 to R133 of the input file).
struct StageCase {
    plat::Arr<std::int32_t, 34> R75{};                // items 1..34; item 13 lives in EKATYP
    plat::Arr<float, 21> R76{};                       // items 1..21; item 8 lives in EZAUS
    plat::Arr2<float, kMaxStageRows, 2> SBET{};       // R77 subgrade points: depth, modulus
    plat::Arr2<float, kMaxStageRows, 3> SVOR{};       // R78 pre-pressure points: depth, two ordinates
    plat::Arr2<std::int32_t, kMaxStageRows, 3> SLI{}; // R79 stage loads: kind, width code, type
    plat::Arr2<float, kMaxStageRows, 4> SLR{};        // R80 depth below the excavation level, start, end, q
    std::int32_t SBEM = 0;                            // R81 design switch (R90 item 1 for types 3, 4)
    std::int32_t SBBER = 0;                           // R90 item 2: design ranges given (types 3, 4)
    plat::Arr<std::int32_t, 5> SBSW{};                // R82 five design switches
    std::int32_t SNP = 0;                             // R83 number of design points
    plat::Arr<float, kMaxStageRows> SPZ{};            // R84 design point depth
    plat::Arr2<std::int32_t, kMaxStageRows, 2> SPI{}; // R85 two integers per design point
    std::int32_t SNB = 0;                             // R86 (R91) number of design ranges
    plat::Arr<std::int32_t, kMaxStageRows> SBK{};     // R87 (R92) kind of a range
    plat::Arr<float, kMaxStageRows> SBV{};            // R88 (R93) value of a range
    plat::Arr<float, 5> SBFAK{};                      // R89 five design factors
    std::int32_t SGLEIT = 0;                          // R94 deep slip-surface check (1 = on)
    float SETAGL = 0;                                 // R95 its required safety
    plat::Arr<std::int32_t, 3> SLSW{}; // R126 loads given here (1) or not (2), surcharges, wall loads
    std::int32_t SNLA = 0;             // R127 number of stage surcharges
    plat::Arr2<std::int32_t, kMaxSurcharges, 4> SLAI{}; // R128 kind, width code, type, group
    plat::Arr2<float, kMaxSurcharges, 4> SLAR{};        // R129 depth, start, end, intensity
    plat::Arr<std::int32_t, 4> SGULG{};                 // R130 load-group switches of the stage
    std::int32_t SNLW = 0;                              // R131 number of stage wall loads
    plat::Arr2<std::int32_t, kMaxWallLoads, 2> SLWI{};  // R132 kind, type
    plat::Arr2<float, kMaxWallLoads, 5> SLWR{}; // R133 force, start and end depth, start and end intensity
};

struct Eindat {
    // heading
    plat::Arr<plat::Text<80>, 3> ETITEL{};
    float EHOK = 0, EHNN = 0;
    std::int32_t EKW = 0, EKK = 0, EKVOR = 0;
    plat::Text<4> EKEN4{};
    plat::Text<2> EKEN2{};
    plat::Text<3> EKEN3{};
    // wall section
    plat::Arr<std::int16_t, 4> EBKL{};
    std::int16_t EPKIND = 0, EPNR = 0;
    plat::Arr<float, 25> EWR{};
    plat::Text<4> EPSER{};
    std::int32_t EPB1 = 0, EPB2 = 0, ESPTAB = 0, ENSP = 0;
    plat::Arr2<float, kMaxSheetRows, 6> ESPT{};
    std::int32_t ESPN1 = 0, ESPN2 = 0;
    plat::Text<1> ESPC1{}, ESPC2{};
    plat::Text<4> ESPC3{};
    plat::Arr<std::int32_t, 5> ESPOPT{};
    plat::Arr<plat::Text<4>, 5> ESPPRO{};
    // earth pressure
    plat::Arr<std::int32_t, 10> EKEP{};
    plat::Arr<float, 5> EREP{};
    // soil: ESCH(k)(layer, side), k an esch::Property
    plat::Arr<std::int32_t, 2> ENSCH{};
    plat::Arr2<plat::Text<25>, kMaxLayers, 2> ESNAM{};
    plat::Arr<plat::Arr2<float, kMaxLayers, 2>, 16> ESCH{};
    plat::Arr2<std::int32_t, kMaxLayers, 2> ESKAW{};
    // subgrade
    plat::Arr<std::int32_t, 2> EBKS{}, ENBK{};
    std::int32_t EBOSW = 0;
    plat::Arr2<float, kMaxLayers, 2> EBKM{}, EBKZ{};
    // soil surcharges
    std::int32_t ENLA = 0, ELAALL = 0;
    plat::Arr<float, kMaxSurcharges> ELAZ{}, ELAXA{}, ELAXE{}, ELAQ{};
    plat::Arr<std::int32_t, kMaxSurcharges> ELAART{}, ELAKB{}, ELATYP{}, ELAGR{};
    plat::Arr<std::int32_t, 4> EGULG{};
    // wall loads
    std::int32_t ENLW = 0, ELWALL = 0;
    plat::Arr<float, kMaxWallLoads> ELWQ{}, ELWZA{}, ELWZE{}, ELWHA{}, ELWHE{};
    plat::Arr<std::int32_t, kMaxWallLoads> ELWART{}, ELWTYP{};
    // layer factors
    std::int32_t ETKOPT = 0, ETKSW = 0, ENTK = 0;
    plat::Arr<std::int32_t, kMaxFactorRows> ETKI{};
    plat::Arr2<float, kMaxFactorRows, 5> ETKF{};
    // design
    std::int32_t EBEM = 0, ENQ = 0, EQNORM = 0, EQMIN = 0;
    plat::Arr<float, 3> EQWERT{};
    plat::Arr2<float, kMaxRectRows, 8> EQREC{};
    plat::Arr2<std::int32_t, kMaxRectRows, 3> EQSYM{};
    plat::Arr<float, 4> EQKR{};
    plat::Arr<float, 3> EQST{};
    float EQSP = 0;
    plat::Arr<std::int32_t, 3> EQRIS{};
    // supports
    std::int32_t ENAL = 0, EALALL = 0;
    plat::Arr<std::int32_t, kMaxSupports> EALK{};
    plat::Arr<float, kMaxSupports> EALZ{}, EALN{}, EALW{}, EALX{}, EALS{}, EALV{}, EALD{}, EALF{};
    // print switches
    plat::Arr<std::int32_t, 40> EDRU{};
    plat::Arr<std::int32_t, 20> EDR70{}, EDR74{}, EDR75{}, EDR80{};
    plat::Arr<std::int32_t, 10> EDR7{}, EDR100{};
    // stages
    std::int32_t NAUS = 0;
    plat::Arr<plat::Text<80>, kMaxStages> EATIT{};
    plat::Arr<std::int32_t, kMaxStages> EKATYP{}; // R75.13 per stage
    plat::Arr<float, kMaxStages> EZAUS{};         // R76.8 per stage: excavation depth
    StageCase stage{};                            // the current stage's case data
    plat::Arr2<std::int32_t, kMaxStages, 14> ESOPT{};
    plat::Arr<float, 100> ER134{}; // stored, not evaluated
    // envelope design of the second stage
    std::int32_t EHUELL = 0, EHBEM = 0, EHBER = 0, EHASR = 0, EHBIE = 0, EHRIS = 0;
    std::int32_t EHNBER = 0, EHNASR = 0;
    plat::Arr<float, kMaxEnvelopeRows> EHBZ{}, EHBASR{};
    plat::Arr<std::int32_t, kMaxEnvelopeRows> EHBA{}, EHBQ{}, EHASL{};
    plat::Arr<float, 5> EHRISW{};
    // options
    std::int32_t EDSNORM = 0;
    float EGAMF = 0, EGAMM = 0, EGAM3 = 0;
};

extern Eindat eindat;

} // namespace tovu
