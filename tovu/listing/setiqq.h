// The names of the profiles of one sheet-pile group as program texts behind those of the text file.
#pragma once

#include <cstdint>

namespace tovu {

// Highest number of profile names one group registers (class 5, group 7).
inline constexpr std::int32_t kMostProfileNames = 36;

// Chooses the program texts that name the profiles of class CLASS and group GROUP, copies them into
// the text cache behind its pool and registers them under the numbers that follow the texts of the
// file (NTEXT + 1, ...), so that Holtxt serves them. FIRST := the text number of the group's first
// profile name (a class and group without names leave it as it was); the callers print profile k
// as text FIRST + k - 1. CODE := -(a * 1000 + b), a and b the first and last registered number, both
// less 1000 when a is 1000 or more. Names that do not fit into the pool's reserve of 200 characters
// are not registered (they print empty) and the run log says so; the run goes on.
void Setiqq(std::int32_t CLASS, std::int32_t GROUP, std::int32_t &FIRST, float &CODE);

// The range of program texts that name the profiles of a class and group; false when it has none.
bool profile_name_texts(std::int32_t CLASS, std::int32_t GROUP, std::int32_t &first, std::int32_t &last);

} // namespace tovu
