// Access of the window modules to the private-profile settings files ("vemtrax.ini",
// "helptrax.ini"): a bare name is found in the Windows folder, a legacy path where it maps to.
#include "profile.h"

#include "incl/mskrun.h"
#include "platform/runtime/host_path.h"
#include "platform/runtime/ini.h"

namespace msk {
std::filesystem::path profile_path(std::string_view file) {
    // A legacy path names its file itself ("DeFaUlT\\helptrax.ini"); one that maps nowhere reads as
    // a missing file.
    if (file.find('\\') != std::string_view::npos || file.find(':') != std::string_view::npos) {
        std::filesystem::path host;
        if (plat::map_legacy_path(file, host) == 0)
            return host;
        return {};
    }
    if (!mskrun.profile_folder.empty())
        return mskrun.profile_folder / std::string(file);
    const std::string windir = plat::suite_config().value("system", "windir");
    std::filesystem::path host;
    if (!windir.empty() && plat::map_legacy_path(windir, host) == 0)
        return host / std::string(file);
    return std::filesystem::path(std::string(file));
}

void set_profile_folder(const std::filesystem::path &folder) {
    mskrun.profile_folder = folder;
}

int profile_int(std::string_view file, std::string_view section, std::string_view key, int fallback) {
    const auto path = profile_path(file);
    return path.empty() ? fallback : plat::ini_get_int(path, section, key, fallback);
}

std::string profile_string(std::string_view file, std::string_view section, std::string_view key,
                           std::string_view fallback) {
    const auto path = profile_path(file);
    return path.empty() ? std::string(fallback) : plat::ini_get_string(path, section, key, fallback);
}

bool profile_write(std::string_view file, std::string_view section, std::string_view key,
                   std::string_view value) {
    const auto path = profile_path(file);
    return !path.empty() && plat::ini_write_string(path, section, key, value);
}

} // namespace msk
