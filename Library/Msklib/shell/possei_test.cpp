// Tests of the position choice list: a list that cannot be written whole is not offered.
#include "Library/Msklib/shell/possei.h"

#include "Library/Msklib/testing/shell_testing.h"
#include "incl/commal.h"
#include "incl/compos.h"
#include "platform/runtime/file_testing.h"

using namespace msk;

namespace {

class PositionChoiceTest : public msk::test::ShellTree {
protected:
    void SetUp() override {
        ShellTree::SetUp();
        commal = {};
        compos = {};
        std::string list;
        for (int r = 1; r <= kPositions; ++r) {
            std::string row(400, ' ');
            row.replace(0, 20, "1" + std::string(19, '0'));
            for (int i = 0; i < 15; ++i)
                row.replace(20 + std::size_t(i) * 5, 5, "    0");
            row.replace(345, 16, ("POS" + std::to_string(r) + std::string(16, ' ')).substr(0, 16));
            row.replace(361, 5, "Q.065");
            list += row;
        }
        spit(project() / "plann", list);
    }
    static constexpr int kPositions = 10;
};

} // namespace

// Every matching position is a line of 36 bytes. A list file that may not grow beyond 100 bytes
// (the file-size limit, as a full disk) fails at the third line: no line is offered from it, a box
// names the file, and the list's channel is closed.
TEST_F(PositionChoiceTest, ListThatCannotBeWrittenIsNotOffered) {
    struct Row {
        long limit;
        int count;
        bool said;
    };
    for (const Row &r : {Row{1L << 20, kPositions, false}, Row{100, 0, true}}) {
        SCOPED_TRACE(r.limit);
        const int child = plat::testing::with_file_limit(r.limit, [&] {
            commal.status = 5; // listing: positions of the program with a whole input
            commal.steuer = 10;
            int built = 0, count = -1;
            Posss(plat::Text<5>("Q.065"), plat::Text<16>("*"), built, count);
            bool said = false;
            for (const auto &box : boxes_->boxes)
                said = said || box.text.find("pos_dum konnte nicht geschrieben werden") != std::string::npos;
            if (count != r.count)
                return 1;
            if (said != r.said)
                return 2;
            return r.said && plat::channels().is_open(8) ? 3 : 0;
        });
        EXPECT_EQ(child, 0);
    }
}
