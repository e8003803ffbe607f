// Access of the window modules to the private-profile settings files ("vemtrax.ini",
// "helptrax.ini"), which a bare name finds in the Windows folder; reading and writing is the run
// time's INI module.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace msk {

int profile_int(std::string_view file, std::string_view section, std::string_view key, int fallback);
std::string profile_string(std::string_view file, std::string_view section, std::string_view key,
                           std::string_view fallback);
// Writes key=value into the section (created when missing), keeping every other line.
bool profile_write(std::string_view file, std::string_view section, std::string_view key,
                   std::string_view value);

// The host file of a bare settings file name: the folder set for tests, else [system] windir of the
// suite configuration (a legacy path), else the current folder.
std::filesystem::path profile_path(std::string_view file);
void set_profile_folder(const std::filesystem::path &folder); // empty: back to the rule above

} // namespace msk
