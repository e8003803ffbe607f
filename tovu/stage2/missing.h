// The second stage's check that a hand-over file of the first stage is there, before its reader
// (which would create it empty) opens it.
#pragma once

#include <string_view>

namespace tovu {

inline constexpr int kHandOverMissing = 2;

// True when the work file NAME exists; otherwise the German message is shown.
bool hand_over_present(std::string_view name);

} // namespace tovu
