// Numbers and program texts placed into their fixed fields of the print line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tovu {

// Values of -3.2E38 or less mark a missing value and print blank.
inline constexpr float kMissingValue = -3.2e38f;

// VALUE written with the one-item edit descriptor FORMAT ("(F8.2)"); blank when it is missing.
std::string number_field(std::string_view format, float value);

// Program text N into the print line ZEILE from COLUMN on; it covers as many columns as it has
// characters, and its NUL (a blank in the record) the one after them.
void text_at(std::int32_t N, std::size_t column);

} // namespace tovu
