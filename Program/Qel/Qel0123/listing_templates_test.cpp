// The template blocks as the input echo relies on them: a template file that is empty, lacks a block
// or carries header values outside the block's rows is refused with the block's number and the
// file's name, from the file and from the cache; the shipped file lists the sample beam.
#include "Program/Qel/Qel0123/listing_templates.h"

#include "Library/Msklib/testing/shell_testing.h"
#include "Program/Qel/Qel0123/ardtxt.h"
#include "Program/Qel/Qel0123/atxte.h"
#include "Program/Qel/Qel0123/atxte1.h"
#include "Program/Qel/Qel0123/atxte2.h"
#include "Program/Qel/Qel0123/qel0123.h"
#include "Program/Qel/Qel0123/testing/beam_testing.h"
#include "incl/qwmeta.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qel {
namespace {

std::string joined(const std::vector<std::string> &lines) {
    std::string s;
    for (const std::string &l : lines)
        s += l + "\r\n";
    return s;
}

bool is_header_of(const std::string &line, int block) {
    return !line.empty() && line[0] == '$' && line.size() >= 4 && std::stoi(line.substr(1, 3)) == block;
}

// The template lines with header value `field` (1 the block number .. 7) of `block` set to `value`.
std::vector<std::string> with_value(std::vector<std::string> lines, int block, int field, int value) {
    for (std::string &l : lines)
        if (is_header_of(l, block)) {
            l.resize(29, ' ');
            l.replace(static_cast<std::size_t>(1 + 4 * (field - 1)), 3, plat::fmt_i(value, 3));
        }
    return lines;
}

// The template lines without `block` (its header and its lines up to the next header).
std::vector<std::string> without(const std::vector<std::string> &lines, int block) {
    std::vector<std::string> kept;
    bool inside = false;
    for (const std::string &l : lines) {
        if (!l.empty() && l[0] == '$')
            inside = is_header_of(l, block);
        if (!inside)
            kept.push_back(l);
    }
    return kept;
}

std::string refusal(int block) {
    return plat::utf8_to_cp850("Textvorlage " + std::to_string(block) +
                               " in AUSQEL.TXT fehlt oder ist beschädigt");
}

class ListingTemplatesTest : public msk::test::ShellTree {
protected:
    void SetUp() override {
        ShellTree::SetUp();
        test::reset_blocks();
        reset_ardcom();
        shipped_ = suite::testing::lines_of(
            plat::utf8_to_cp850(slurp(suite::testing::source_file("data/ausqel.txt"))));
        test::memory_lines(31, suite::testing::lines_of(
                                   slurp(suite::testing::source_file("data/demo/zweifeldtraeger.arb1"))));
        int unit = 31, status = 0;
        Rddat(unit, status);
        ASSERT_EQ(status, 0);
        msk::qwmeta.kanakt = 10;
        test::memory_lines(10);
    }
    void TearDown() override {
        reset_ardcom();
        ShellTree::TearDown();
    }
    // The input echo of the sample beam on the template file `bytes`: the message of the refusal,
    // "" when the beam is listed.
    std::string echo(const std::string &bytes) {
        spit(work() / "AUSQEL.TXT", bytes);
        reset_ardcom();
        int channel = 10;
        try {
            Atxte1(channel, plat::Text<8>("POS00001"));
            Atxte2(channel, plat::Text<8>("POS00001"));
        } catch (const TemplateFault &fault) {
            return fault.what();
        }
        return "";
    }
    std::vector<std::string> shipped_;
    test::HookLog hooks_;
};

TEST_F(ListingTemplatesTest, DamagedTemplateFilesAreRefusedWithTheBlock) {
    const struct Case {
        const char *what;
        std::vector<std::string> file;
        int refused; // 0: listed
    } cases[] = {
        {"the shipped file", shipped_, 0},
        {"an empty file", {}, 10},
        {"a block missing", without(shipped_, 17), 17},
        {"value 4 of the value rows 0", with_value(shipped_, 10, 4, 0), 10},
        {"the value rows beyond the block's lines", with_value(shipped_, 10, 4, 3), 10},
        {"the table head beyond the block's lines", with_value(shipped_, 11, 4, 30), 11},
        {"more lines than the rows hold", with_value(shipped_, 13, 3, 30), 13},
        {"fewer names than the kinds they name", with_value(shipped_, 13, 3, 6), 13},
        {"column widths beyond the line", with_value(shipped_, 18, 4, 30), 18},
        {"option rows beyond the block", with_value(shipped_, 21, 5, 10), 21},
        {"more options than switches", with_value(shipped_, 35, 3, 3), 35},
        {"a line length of 0", with_value(shipped_, 12, 2, 0), 12},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(echo(joined(c.file)), c.refused == 0 ? "" : refusal(c.refused));
    }
}

// The output program's first request goes through the cache, which an empty file leaves empty.
TEST_F(ListingTemplatesTest, TheCacheRefusesABlockItDoesNotHold) {
    for (const std::vector<std::string> &file : {std::vector<std::string>{}, without(shipped_, 39)}) {
        spit(work() / "AUSQEL.TXT", joined(file));
        reset_ardcom();
        ardcom.capacity = -20000;
        try {
            echo_step::request_wide(39);
            ADD_FAILURE() << "block 39 delivered";
        } catch (const TemplateFault &fault) {
            EXPECT_EQ(fault.what(), refusal(39));
            EXPECT_EQ(fault.block, 39);
        }
    }
}

} // namespace
} // namespace qel
