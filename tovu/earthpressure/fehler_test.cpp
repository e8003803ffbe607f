// Checks of the coded engine messages: the lookup in the message file, the display through the hook
// or, without a program's hook, in the run log, and a shipped text for every code the engine reports.
#include "tovu/earthpressure/fehler.h"

#include "platform/runtime/message.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

using namespace tovu;

namespace {

const std::string cases = "testdata/vbfehl_cases.msg";

std::string shipped() {
    // Run by hand in this folder the variable may be missing: the repository root is two up.
    const char *root = std::getenv("SUITE_SOURCE_DIR");
    return std::string(root ? root : "../..") + "/data/vbfehl.msg";
}

} // namespace

TEST(Fehler, LookupFollowsTheFileLayout) {
    EXPECT_EQ(fehler_text(7101, cases), "Text fuer 7101"); // digits in columns 3-6 read 710; first entry wins
    EXPECT_EQ(fehler_text(710, cases), "falsch: Nummer in Spalte 3 bis 6");
    EXPECT_EQ(fehler_text(12, cases), "Dieser Text ist deutlich laenger als vie"); // cut after column 40
    EXPECT_EQ(fehler_text(1234, cases), std::nullopt); // its text line begins with "#"
    EXPECT_EQ(fehler_text(5678, cases), "Text fuer 5678");
    EXPECT_EQ(fehler_text(0, cases), "Text fuer null");
    EXPECT_EQ(fehler_text(4321, cases),
              std::nullopt); // a head that does not read as a number ends the search
    EXPECT_EQ(fehler_text(7101, "testdata/no-such-file.msg"), std::nullopt);
}

TEST(Fehler, ShowsTheTextThroughTheHookAndNothingForAMissingCode) {
    const auto dir = std::filesystem::temp_directory_path() / ("fehler_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::filesystem::copy_file(cases, dir / "vbfehl.msg", std::filesystem::copy_options::overwrite_existing);
    const auto old = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    std::vector<std::string> shown;
    MessageHook previous = set_message_hook([&](const std::string &text) { shown.push_back(text); });
    Fehler(7101);
    Fehler(999);
    set_message_hook(previous);

    // without a program's window the text goes to the run log, and nothing waits for a key
    plat::set_box_echo(false);
    plat::set_run_log_file(dir / "lauf.log");
    Fehler(5678);
    plat::set_run_log_file({});
    plat::set_box_echo(true);
    std::ifstream in(dir / "lauf.log");
    const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    std::filesystem::current_path(old);
    std::filesystem::remove_all(dir);
    EXPECT_EQ(shown, std::vector<std::string>{"Text fuer 7101"});
    EXPECT_NE(log.find("Meldung"), std::string::npos) << log;
    EXPECT_NE(log.find("Text fuer 5678"), std::string::npos) << log;
}

TEST(Fehler, EveryEngineCodeHasAShippedText) {
    const std::vector<int> codes = {
        10,   21,   1501, 1502, 1503, 1504, 1601, 1651, 1652, 1701, 1702, 1703, 1704, 1705,
        1731, 1732, 1733, 1751, 1752, 1753, 2201, 2202, 2203, 2204, 2205, 2301, 2302, 3051,
        3052, 3201, 3202, 3301, 3302, 3401, 3402, 3501, 3502, 3503, 3601, 3602, 4103, 4201,
        4501, 4552, 4553, 7101, 7102, 7103, 7104, 7105, 7111, 7112, 7113, 7114, 7115, 7121,
        7131, 7201, 7501, 7502, 7503, 7602, 7603, 8502, 8503, 9101, 9102, 9103, 9104,
    };
    for (int code : codes) {
        const std::optional<std::string> text = fehler_text(static_cast<std::int16_t>(code), shipped());
        ASSERT_TRUE(text.has_value()) << code;
        EXPECT_FALSE(text->empty()) << code;
    }
    // No text line is cut: every one fits the 40 columns of the box.
    std::ifstream in(shipped());
    std::string line;
    int heads = 0;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        EXPECT_LE(line.size(),
                  line.rfind("Meldungstexte", 0) == 0 || line.rfind("der Nummer", 0) == 0 ? 80u : 40u)
            << line;
        heads += !line.empty() && line[0] == '#';
    }
    EXPECT_EQ(heads, static_cast<int>(codes.size()));
}
