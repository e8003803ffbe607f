// Numbers and program texts placed into their fixed fields of the print line.
#pragma once

#include "platform/runtime/format.h"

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
// characters, and its NUL (a blank in the record) the one after them. Returns its length.
std::int32_t text_at(std::int32_t N, std::size_t column);

// The record of the one-line FORMAT with ITEMS into ZEILE from COLUMN on, over the record's length.
void field_at(std::size_t column, std::string_view format, plat::FmtArgs items);

// One value with a one-item FORMAT from COLUMN on; blank when the value is missing.
void number_at(std::size_t column, std::string_view format, float value);

// Literal text from COLUMN on.
void literal_at(std::size_t column, std::string_view text);

} // namespace tovu
