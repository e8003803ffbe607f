// The mask file reader against damaged files: thousands of mutations of the framework's mask file
// (bytes changed, lines cut, doubled, dropped or made very long, numbers made huge) are read for
// every mask number; each read ends normally, with or without a message, and never reads past its
// data. Meant to run under the sanitizers too.
#include "Library/Msklib/masks/rdmsk.h"

#include "Library/Msklib/masks/window_calls.h"
#include "Library/Msklib/testing/mask_testing.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/message.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace msk {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> source_lines() {
    const char *src = std::getenv("SUITE_SOURCE_DIR");
    std::ifstream in(fs::path(src ? src : ".") / "data/masks/hoqx.msk.txt");
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line))
        lines.push_back(plat::utf8_to_cp850(line));
    return lines;
}

std::string mutate(std::vector<std::string> lines, std::mt19937 &rng) {
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
    const int changes = 1 + static_cast<int>(pick(4));
    for (int c = 0; c < changes && !lines.empty(); ++c) {
        std::string &l = lines[pick(lines.size())];
        switch (pick(8)) {
        case 0: // a byte changed
            if (!l.empty())
                l[pick(l.size())] = static_cast<char>(pick(256));
            break;
        case 1: // the file cut
            lines.resize(pick(lines.size()));
            break;
        case 2: // a line doubled
            lines.insert(lines.begin() + static_cast<long>(pick(lines.size())), l);
            break;
        case 3: // a line dropped
            lines.erase(lines.begin() + static_cast<long>(pick(lines.size())));
            break;
        case 4: // a very long line
            l += std::string(2000 + pick(5000), static_cast<char>('0' + pick(10)));
            break;
        case 5: // a huge or negative number
            l = (pick(2) ? "-" : "") + std::string(1 + pick(12), '9') + " " + l;
            break;
        case 6: // a "#" where none belongs
            l.insert(0, "#");
            break;
        default: // a NUL or a bare CR inside the line
            l.insert(l.empty() ? 0 : pick(l.size()), 1, pick(2) ? '\0' : '\r');
            break;
        }
    }
    std::string bytes;
    for (const std::string &l : lines)
        bytes += l + "\r\n";
    return bytes;
}

TEST(MaskFileFuzz, DamagedFilesEndInAMessageOrNormally) {
    test::Bench bench;
    fs::create_directory("pos");
    fs::current_path("pos");
    // Every message box ends at once, as a key would end it.
    window_calls().next_event = [](int &k1, int &k2, int &ev, std::string &) {
        k1 = 13;
        k2 = 0;
        ev = 1;
        return 1;
    };
    plat::set_box_echo(false);
    const std::vector<std::string> lines = source_lines();
    ASSERT_GT(lines.size(), 50u);
    std::mt19937 rng(20261226);
    const int masks[] = {19, 13, 5, 32, 33, 70, 7, 44, 244, 300, 301, -100, -401, 12345};
    for (int round = 0; round < 3000; ++round) {
        std::ofstream(fs::path("..") / "hoqx.msk", std::ios::binary | std::ios::trunc) << mutate(lines, rng);
        const int n = masks[round % std::size(masks)];
        SCOPED_TRACE("round " + std::to_string(round) + ", mask " + std::to_string(n));
        EXPECT_NO_THROW(rdmsk("..\\hoqx.msk", n));
        EXPECT_NO_THROW(rdpull(1));
        if (::testing::Test::HasFailure())
            break;
    }
}

} // namespace
} // namespace msk
