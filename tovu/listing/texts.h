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

} // namespace tovu
