// Numbers of the listing in their fixed fields.
#pragma once

#include <string>
#include <string_view>

namespace tovu {

// Values of -3.2E38 or less mark a missing value and print blank.
inline constexpr float kMissingValue = -3.2e38f;

// VALUE written with the one-item edit descriptor FORMAT ("(F8.2)"); blank when it is missing.
std::string number_field(std::string_view format, float value);

} // namespace tovu
