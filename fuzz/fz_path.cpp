// Legacy paths from the data: mapping ends with a status, and a name that the checks pass stays
// in its folder.
#include "fuzz/fuzz_support.h"
#include "platform/runtime/host_path.h"

#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    // Set up on the first call only: drive C is mapped to a scratch folder that all later inputs
    // share.
    static const auto root = [] {
        const auto dir = fuzz::scratch("path");
        std::filesystem::create_directories(dir / "c" / "VEMTRAX" / "W1" / "D1");
        plat::set_suite_config(plat::parse_suite_config("[drives]\nC=" + (dir / "c").string() + "\n"));
        return dir;
    }();
    const std::string name(fuzz::bytes(data, size));
    std::filesystem::path host;
    const std::string folder = "C:\\VEMTRAX\\W1\\D1\\";
    const auto base = (root / "c" / "VEMTRAX" / "W1" / "D1").lexically_normal();
    if (plat::stays_in_folder(name) && plat::map_legacy_path(folder + name, host) == 0) {
        // Compared as text, so the mapped file need not exist: a host of W1/X against the base
        // W1/D1 gives "../X", and the leading ".." shows the escape.
        const auto rel = host.lexically_normal().lexically_relative(base);
        if (rel.empty() || *rel.begin() == "..")
            fuzz::broken("a name that stays in its folder left it");
    }
    if (plat::map_legacy_path(name, host) == 0 && !name.empty()) {
        const auto rel = host.lexically_normal().lexically_relative((root / "c").lexically_normal());
        // Only an absolute host is held to the drive folder, and an empty relative path passes
        // here, unlike in the check above.
        if (host.is_absolute() && !rel.empty() && *rel.begin() == "..")
            fuzz::broken("a rooted path left its drive");
    }
    std::vector<std::filesystem::path> files;
    // The results of these last calls are dropped; they only have to return.
    plat::match_legacy_pattern(folder + name, files);
    plat::wildcard_match(name, "DAT0001.001");
    plat::is_plain_name(name);
    return 0;
}
