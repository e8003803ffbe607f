// Settings files with private-profile rules: "[section]" lines and "key=value" lines, sections and
// keys found without regard to case, a default when the file, section or key is missing, and a write
// that changes or adds one key and keeps every other line.
//
// The programs see the values in the ANSI code page (1252), as the window system handed them over;
// on disk the files are UTF-8 so that they can be edited on the host. A line that is not valid
// UTF-8 is taken as code page 1252 as it stands, so old files read as they are.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace plat {

// The value of the key, without blanks around it and without one pair of enclosing quotes; the
// default when the file, the section or the key is missing.
std::string ini_get_string(const std::filesystem::path &file, std::string_view section, std::string_view key,
                           std::string_view default_value);

// The value of the key as an integer: optional blanks and sign, then decimal digits up to the first
// other character ("2" and "2xyz" give 2, a value without digits gives 0); the default when the
// key is missing.
int ini_get_int(const std::filesystem::path &file, std::string_view section, std::string_view key,
                int default_value);

// Sets the key to the value: an existing key line is replaced, a new key goes after the last line
// of its section, a new section is added at the end, a missing file is created. The file is written
// as a new file beside the old one and renamed over it, so a failure never leaves it half written.
// Line breaks in the value become blanks (a value cannot add lines). False when the file cannot
// be written.
bool ini_write_string(const std::filesystem::path &file, std::string_view section, std::string_view key,
                      std::string_view value);

} // namespace plat
