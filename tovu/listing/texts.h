// The program texts the listing asks for by number, in one place, so that a check can hold them
// against the text file.
#pragma once

#include <array>
#include <cstdint>

namespace tovu {

inline constexpr std::int32_t kHeadingTexts = 1275; // section heading n is text 1275 + n

// The section headings the listing prints: wall and section, calculation options, soil behind and
// in front of the wall, loads, design input, supports, checks of a stage, design forces of all
// stages.
inline constexpr std::array<std::int16_t, 9> kSectionHeadings = {1, 2, 3, 4, 5, 6, 7, 9, 12};

// The progress texts of the two passes of the conversion into the print list.
inline constexpr std::int32_t kProgressMainListing = 1264;
inline constexpr std::int32_t kProgressStageDetails = 1265;

// The note under a side's soil values when the bottom layer is carried down to depth 99 m.
inline constexpr std::int32_t kBottomLayerCarriedDown = 1320;
// The line under a side's soil values that says from which depth its thicknesses count.
inline constexpr std::int32_t kLayersFromRaisedGround = 1330;
inline constexpr std::int32_t kLayersFromWallHead = 1331;
// The echo of the ground sloping behind the wall: its heading, start, end and height.
inline constexpr std::int32_t kSlopeBehindTheWall = 1332;
inline constexpr std::int32_t kSlopeStart = 1333;
inline constexpr std::int32_t kSlopeEnd = 1334;
inline constexpr std::int32_t kSlopeHeight = 1335;

// The echo of a sheet-pile design: its admissible stress, and the profile the design chooses.
inline constexpr std::int32_t kAdmissibleStress = 1321;
inline constexpr std::int32_t kProfileChosenByDesign = 1322;
// A side of a stage without groundwater (its level given as depth 99).
inline constexpr std::int32_t kNoWater = 1323;

// Texts placed in front of a field of the print line: the text from its column, its NUL before the
// column where the next field starts.
struct PlacedText {
    std::int32_t number;
    std::size_t column, next_field;
};
// clang-format off
inline constexpr std::array<PlacedText, 13> kPlacedTexts = {{
    {.number = 1082, .column = 1, .next_field = 73},  // moment reduction: field
    {.number = 1083, .column = 1, .next_field = 8},   // depth label before its value
    {.number = 1084, .column = 14, .next_field = 59}, // explanation before the amount
    {.number = 1085, .column = 67, .next_field = 73}, // unit of the amount
    {.number = 1086, .column = 1, .next_field = 7},   // level label before its value
    {.number = 1086, .column = 20, .next_field = 26}, // the same behind the support depth
    {.number = 1087, .column = 1, .next_field = 73},  // moment reduction: support
    {.number = 1088, .column = 1, .next_field = 73},  // no moment reduction
    {.number = kProgressMainListing, .column = 1, .next_field = 22}, // the count follows directly
    {.number = kBottomLayerCarriedDown, .column = 1, .next_field = 65}, // the thickness typed
    {.number = kAdmissibleStress, .column = 1, .next_field = 32},       // the stress
    {.number = kLayersFromRaisedGround, .column = 1, .next_field = 65}, // the depth of the table's top
    {.number = kLayersFromWallHead, .column = 1, .next_field = 65},     // the same
}};
// clang-format on

// The texts of the input echo, the stage prints, the design print and the drawings, as ranges of numbers.
struct TextRange {
    std::int32_t first, last;
};
// clang-format off
inline constexpr std::array<TextRange, 54> kEchoAndStageTexts = {{
    {46, 49}, {86, 86}, {93, 102}, {121, 121}, {124, 137}, {162, 162}, {177, 177}, {220, 221},
    {225, 225}, {272, 272}, {292, 292}, {338, 339}, {353, 353}, {357, 359}, {362, 366}, {372, 418},
    {424, 424}, {438, 438}, {603, 603}, {641, 642}, {645, 645}, {674, 675}, {677, 677}, {689, 689},
    {700, 741}, {743, 841}, {843, 886}, {894, 920}, {922, 949}, {952, 977}, {981, 997},
    {1001, 1014}, {1102, 1110}, {1116, 1116}, {1119, 1126}, {1128, 1132}, {1149, 1151},
    {1160, 1160}, {1266, 1268}, {1271, 1272}, {1300, 1303}, {1308, 1309}, {742, 742},
    {59, 59}, {116, 116}, {540, 541}, {592, 592}, {631, 631}, {1021, 1036}, {1038, 1064},
    {1066, 1081}, {1152, 1153}, {1156, 1157}, {1330, 1335},
}};
// clang-format on

} // namespace tovu
