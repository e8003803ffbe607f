// The run control's messages about its files, written readable here and converted to the code page
// in this one place: which file, which record, and the run time's text for the failure.
#pragma once

#include <string>
#include <string_view>

namespace tovu {

// Statuses of the run control beside the run time's own.
inline constexpr int kInputCountBeyondBound = 9301; // a count in a file exceeds its array
inline constexpr int kLastdaCountBeyond = 9303;     // a count in a stage block exceeds its rows
inline constexpr int kNumberNamesNoRow = 9304;      // a number in a file names a row or record not there
inline constexpr int kInputNotFinite = 9305;        // a real in a file is NaN or infinite
inline constexpr int kFieldOverflow = 9306;         // a number does not fit its field of a work file
inline constexpr int kSwitchOutside = 9307;         // a switch in a file holds none of its values

// "Lesefehler in Datei NAME, Satz N: TEXT" (record 0 leaves out the record).
std::string read_error_text(std::string_view file, long record, int status);
// "Schreibfehler in Datei NAME: TEXT", and with ", Satz N" after the name.
std::string write_error_text(std::string_view file, int status);
std::string write_error_text(std::string_view file, long record, int status);
// Shows the text (UTF-8) as an error box of the run control.
void show_file_error(const std::string &utf8_text);

} // namespace tovu
