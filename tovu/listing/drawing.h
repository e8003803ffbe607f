// The drawings of the excavation listing: the window of a drawing and the depth placement, the
// pieces nearly every drawing draws first, the pictures of the input echo and of a stage, and the
// result diagrams along the wall. Every drawing records its primitives as drawing records into the
// listing work file; its caller opens and closes the plot area.
#pragma once

#include "incl/extre.h"
#include "platform/runtime/arr.h"
#include "tovu/earthpressure/vec.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tovu {

// The y of DEPTH in the current world window: the reference LEVEL lies one tenth of the window
// height below its top edge, and SHIFT moves the whole picture down.
float Ppykor(float LEVEL, float DEPTH, float SHIFT);

// The wall outline from the wall top (level -ZOWA of grube) down to just above the window's bottom
// edge: the wall face at x = 0 and a thin second line on the excavation side, in PEN.
void Ppwand(float SHIFT, std::int32_t PEN);

// The world window of drawing KIND (1 bored-pile plan, 2 soldier-pile plan, 7 load picture, 10 and
// -10 system sketch and depth drawing, 11 section picture, -5 stage section) from the input and
// stage values, widened to the plot area's proportions with margins. Positive kinds start from an
// empty range, negative ones from the caller's values.
void Werber(std::int32_t KIND, float &XMIN, float &XMAX, float &YMIN, float &YMAX);

// The ground-surface line of SIDE (1 behind the wall, 2 in front) with its hatching; XEND := the x
// where the line ends.
void Ppgoka(std::int32_t SIDE, float &XEND, float SHIFT, std::int32_t PEN);

// The width unit of the symbols: a fortieth of the window width, at most 8 pixels.
float width_unit();

// Pictures of the input echo.
void Pbohra();                                      // plan of a bored-pile wall
void Pbohla();                                      // plan of a soldier-pile wall
void Pschia(std::int32_t SIDES, std::int32_t MODE); // section through wall and soil
void Plasta(std::int32_t PART);                     // surface loads (1) or wall loads (2)
void Paufla(std::int32_t WHICH);                    // system sketch with the supports (11: all dimensioned)

// Pictures of a stage: the section of the stage and the depth drawing of the slip-surface check.
void Pschaa();
void Ptiefe();

// One diagram along the wall into the left (SIDE 1) or right (SIDE 2) half of the plot area: depth
// axis, zero line, the line of V (MODE 1; 2 also the line of W; a negative MODE draws the values
// with the opposite sign) over the depths Z of N points, and labels at the telling points (ends,
// jumps, extremes, zero points, kinks when KINKS is 1). AXIS and CAPTION are program texts; NOTE
// follows the caption (the unit of the values, the stage).
// Nothing is drawn when the values, or the depths, span no range.
// At most as many points are drawn as the common list of the stage envelopes holds.
using DiagramLine = plat::Arr<float, ENVELOPE_COMMON_POINTS>;
void Pdiagr(std::int32_t SIDE, std::int32_t KINKS, std::int32_t N, RVec Z, RVec V, RVec W, std::int32_t MODE,
            std::int32_t AXIS, std::int32_t CAPTION, std::int32_t CAPTION_PEN, std::int32_t FRAME_PEN,
            std::int32_t LINE_PEN, std::string_view NOTE = {});

// The units of the diagrams' values and the notes behind a caption: the unit, and for a stage's
// diagram the stage. Unit symbols are the same in every language, as the dimension texts' "cm".
inline constexpr std::string_view kUnitLength = "[m]", kUnitPressure = "[kN/m2]", kUnitDeflection = "[mm]",
                                  kUnitMomentPerMetre = "[kNm/m]", kUnitForcePerMetre = "[kN/m]",
                                  kUnitMoment = "[kNm]", kUnitForce = "[kN]";
std::string unit_note(std::string_view UNIT);
std::string stage_note(std::string_view UNIT);
// The name of the stage being drawn: "Bauphase N".
std::string stage_name();

// The pressure diagrams of the stage's first sub-step from "ergebn.dat", and the pressure,
// deflection and force lines of the stage from block RECH.
void Pdruck();
void Pschni();

} // namespace tovu
