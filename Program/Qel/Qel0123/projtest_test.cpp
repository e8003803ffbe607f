// Tests of the load-transfer test before a calculation: the tree answers and what each leaves
// behind (boxes, the chain's work list, the saved hand-over and the return ticket, the program
// started), the way back of the output program, and the path comparison.
#include "Program/Qel/Qel0123/projtest.h"

#include "Library/Msklib/shell/pfadx.h"
#include "Library/Msklib/testing/shell_testing.h"
#include "incl/compos.h"
#include "platform/outside/pentavo.h"
#include "platform/outside/projtree.h"
#include "platform/runtime/message.h"
#include "platform/runtime/program_end.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace qel;

namespace {

// The path position_file(16) yields for position 1. kSource has no extension: Ltbind needs only
// "dat0002" to derive number 2, the second row of the list.
const std::string kP = std::string("D:\\VEMTRAX\\W12\\D1\\dat0001.016");
const std::string kSource = "D:\\VEMTRAX\\W12\\D1\\dat0002";

// Gives one fixed answer to every box for as long as it lives. The constructor installs it and
// keeps the former presenter, which the destructor puts back. Boxes shown meanwhile land in texts
// and not in the fixture's boxes_.
class Answer : public plat::BoxPresenter {
public:
    explicit Answer(plat::BoxAnswer a) : answer_(a), before_(plat::set_box_presenter(this)) {}
    ~Answer() override { plat::set_box_presenter(before_); }
    plat::BoxAnswer show_box(const plat::BoxRequest &b) override {
        texts.push_back(b.text);
        return answer_;
    }
    std::vector<std::string> texts;

private:
    plat::BoxAnswer answer_;
    plat::BoxPresenter *before_;
};

// Builds a small project for each test: a list with two positions, a version file and a hand-over
// with a recognisable text. Position 1, "DECKE 1", is the one being tested, and each test sets the
// tree's answer that it needs.
class ProjtestTest : public msk::test::ShellTree {
protected:
    void SetUp() override {
        ShellTree::SetUp();
        plat::reset_projtree();
        std::string plann;
        for (const char *n : {"DECKE 1", "UNTERZUG 2"}) {
            std::string row(400, ' ');
            // Replaces as many characters as it inserts, so the row stays 400 long. That matters
            // because the second position is found by its offset of 400.
            row.replace(345, std::string(n).size(), n);
            row.replace(361, 5, "Q.065");
            plann += row;
        }
        spit(project() / "PLANN", plann);
        spit(project() / "$.NAM", "Wohnhaus Nord\r\n");
        spit(project().parent_path() / "$.NAM", "Wohnhaus Nord\r\n");
        // Marker text: the tests find it again in the saved copy, or still in ARBI when nothing
        // was to be written.
        spit(work() / "ARBI", "uebergabe\r\n");
        spit(work() / "versv", "4.50p30.04.1994"); // record 1: program number 65
        spit(work() / "rechnen", std::string(7 * msk::kFolderRecord, ' '));
        spit(work() / "nampr.txt", "D:\\VEMTRAX\\W12\\D1\\\r\n12\r\nWohnhaus Nord\r\n");
        msk::compos.posnr = 1;
        msk::compos.pname = "DECKE 1";
    }
    void TearDown() override {
        plat::reset_projtree();
        ShellTree::TearDown();
    }
    static void answer(std::int16_t status, std::string f = {}, std::string s = {}) {
        // Captures by value, since the answer is called after this function has returned and its
        // parameters are gone.
        plat::set_tree_answer([=](std::string_view, std::string &first, std::string &second) {
            first = f;
            second = s;
            return status;
        });
    }
    // Runs the test in mode 0; returns the program that follows ("" for a stop), or "weiter".
    static std::string run(int mode = 0) {
        plat::Text<31> name("Ruvo4.exe");
        try {
            Projtest(name, mode);
        } catch (const plat::ProgramEnd &end) {
            // Both a stop and a change of program arrive as ProgramEnd; a stop carries an empty
            // name.
            return end.next_program;
        }
        return "weiter";
    }
};

TEST_F(ProjtestTest, ATreeInOrderLetsTheCalculationRunAndEndsAChainThatStartedHere) {
    EXPECT_EQ(run(), "weiter");
    EXPECT_TRUE(boxes_->boxes.empty());

    // The first line names another position, so the chain is not this one's to end.
    spit(work() / "Arb_LW", "ANDERE 9\r\n");
    EXPECT_EQ(run(), "weiter");
    EXPECT_TRUE(std::filesystem::exists(work() / "Arb_LW")) << "another position started the chain";

    // Written without padding: the line is filled to 17 characters before it is compared.
    spit(work() / "Arb_LW", "DECKE 1\r\n");
    EXPECT_EQ(run(), "weiter");
    EXPECT_FALSE(std::filesystem::exists(work() / "Arb_LW"));
}

TEST_F(ProjtestTest, ARefusedCalculationShowsItsNoticeAndStops) {
    struct Case {
        std::int16_t status;
        const char *name_shown;
        std::string source = kSource;
    };
    for (const Case &c :
         {Case{.status = -12, .name_shown = "UNTERZUG 2"}, Case{.status = -10, .name_shown = "DECKE 1"},
          Case{.status = -10,
          .name_shown = "Position ALT 7, aus der die Position DECKE 1",
          .source = "D:\\VEMTRAX\\W12\\D1\\ALT 7"},
          Case{.status = -4, .name_shown = "UNTERZUG 2"}}) {
        SCOPED_TRACE(c.status);
        boxes_->boxes.clear();
        // Clears the event count as well, so each round can expect exactly one event.
        plat::reset_projtree();
        answer(c.status, c.source, kP);
        EXPECT_EQ(run(), "");
        ASSERT_EQ(boxes_->boxes.size(), 1u);
        EXPECT_EQ(boxes_->boxes[0].caption, "Warnung");
        EXPECT_NE(boxes_->boxes[0].text.find(c.name_shown), std::string::npos) << boxes_->boxes[0].text;
        EXPECT_EQ(plat::events_sent(), 1);
    }
}

TEST_F(ProjtestTest, ASourceToCalculateFirstIsStartedOnlyWhenTheUserAgrees) {
    answer(-11, kSource, kP);
    {
        Answer no(plat::BoxAnswer::No);
        EXPECT_EQ(run(), "");
    }
    // The question comes before the list and the copy are written, so a No leaves neither behind.
    EXPECT_FALSE(std::filesystem::exists(work() / "Arb_LW"));
    EXPECT_FALSE(std::filesystem::exists(project() / "dat0002.030"));
    EXPECT_EQ(plat::events_sent(), 1);

    Answer yes(plat::BoxAnswer::Yes);
    EXPECT_EQ(run(), "RUVO4.EXE") << yes.texts.back();
    // The first line is the position that started the chain; the source follows on a line of its
    // own.
    EXPECT_EQ(slurp(work() / "Arb_LW").substr(0, 7), "DECKE 1");
    EXPECT_NE(slurp(work() / "Arb_LW").find("\r\nUNTERZUG 2"), std::string::npos) << "the source deferred to";
    EXPECT_EQ(slurp(project() / "dat0002.030"), "uebergabe\r\n");
    const std::string ticket = slurp(project() / "dat0002.031");
    // 18 characters of folder plus the 11 of "dat0001.001" make 29; blanks up to 260 follow in the
    // ticket.
    EXPECT_EQ(ticket.substr(0, 29), "D:\\VEMTRAX\\W12\\D1\\dat0001.001");
    EXPECT_NE(ticket.find("\r\nRuvo4.exe"), std::string::npos);
    // ARBI now describes the source, with the second row of the list and the version that record 1
    // holds for program 65.
    const std::string hand_over = slurp(work() / "ARBI");
    EXPECT_NE(hand_over.find("UNTERZUG 2"), std::string::npos) << "the source position's row";
    EXPECT_NE(hand_over.find("4.50p"), std::string::npos) << "its program's version";
}

// The work list and the return ticket are replaced whole: links planted at the fixed names the
// files were once written under are never written through.
TEST_F(ProjtestTest, ListAndTicketNeverWrittenThroughAPlantedLink) {
    const std::filesystem::path outside = work().parent_path() / "fremd";
    // The links point at this file, so its unchanged text at the end shows that nothing was
    // written through them.
    spit(outside, "fremd");
    std::filesystem::create_symlink(outside, work() / "Arb_LW.neu");
    std::filesystem::create_symlink(outside, project() / "dat0002.031.neu");
    answer(-11, kSource, kP);
    Answer yes(plat::BoxAnswer::Yes);
    EXPECT_EQ(run(), "RUVO4.EXE") << yes.texts.back();
    EXPECT_EQ(slurp(outside), "fremd");
    EXPECT_EQ(slurp(work() / "Arb_LW").substr(0, 7), "DECKE 1");
    EXPECT_EQ(slurp(project() / "dat0002.031").substr(0, 29), "D:\\VEMTRAX\\W12\\D1\\dat0001.001");
}

TEST_F(ProjtestTest, ASourceThatStillHasNoValuesAfterItsCalculationEndsTheChain) {
    // The chain started here and went to the source once; its calculation left it without values.
    spit(work() / "Arb_LW", "DECKE 1          \r\nUNTERZUG 2       \r\n");
    answer(-11, kSource, kP);
    EXPECT_EQ(run(), "") << "no second deferral to the same source";
    ASSERT_EQ(boxes_->boxes.size(), 1u);
    EXPECT_NE(boxes_->boxes[0].text.find("UNTERZUG 2 wurde"), std::string::npos) << boxes_->boxes[0].text;
    // The repetition is noticed before the hand-over is saved, so no copy appears.
    EXPECT_FALSE(std::filesystem::exists(project() / "dat0002.030"));
    EXPECT_EQ(plat::events_sent(), 1);

    // Another source of the same chain is deferred to without a question.
    spit(work() / "Arb_LW", "DECKE 1          \r\nANDERE 9         \r\n");
    boxes_->boxes.clear();
    EXPECT_EQ(run(), "RUVO4.EXE");
    EXPECT_TRUE(boxes_->boxes.empty());
}

TEST_F(ProjtestTest, ASourceOutsideItsListOrWithoutVersionIsRefused) {
    struct Case {
        const char *source;
        bool version_file;
        const char *error;
        int events;
    };
    for (const Case c :
         {Case{.source = "D:\\VEMTRAX\\W12\\D1\\dat0003",
         .version_file = true,
         .error = "\"15\"",
         .events = 1},
          Case{.source = kSource.c_str(), .version_file = false, .error = "\"16\"", .events = 0}}) {
        SCOPED_TRACE(c.error);
        plat::reset_projtree();
        boxes_->boxes.clear();
        spit(work() / "ARBI", "uebergabe\r\n");
        // Ltbind writes the list before the checks that fail here, so a refused round leaves one
        // behind. Without the removal the next round would not start as a new chain.
        std::filesystem::remove(work() / "Arb_LW");
        if (!c.version_file)
            std::filesystem::remove(work() / "versv");
        answer(-11, c.source, kP);
        Answer yes(plat::BoxAnswer::Yes);
        EXPECT_EQ(run(), "");
        ASSERT_FALSE(yes.texts.empty());
        // The last text is the error; the question of Ltfrag came before it.
        EXPECT_NE(yes.texts.back().find(c.error), std::string::npos) << yes.texts.back();
        EXPECT_EQ(plat::events_sent(), c.events);
        EXPECT_EQ(slurp(work() / "ARBI"), "uebergabe\r\n") << "no hand-over written";
    }
}

TEST_F(ProjtestTest, AKernelOfTheOtherFamilyGetsItsArgumentsAsAVectorAndTheTestRunsAgain) {
    std::string plann = slurp(project() / "PLANN");
    // The second row begins at 400 and its program id at 361 within it. A V code there sends
    // Ltbind to the kernel instead of a change of program.
    plann.replace(400 + 361, 5, "V.120");
    spit(project() / "PLANN", plann);
    int calls = 0;
    plat::set_tree_answer([&](std::string_view, std::string &first, std::string &second) {
        first = kSource;
        second = kP;
        // The first answer asks for the source, the second reports the tree in order. Two calls
        // therefore prove that the test ran again after the kernel.
        return std::int16_t(++calls == 1 ? -11 : 0);
    });
    Answer yes(plat::BoxAnswer::Yes);
    EXPECT_EQ(run(), "weiter");
    EXPECT_EQ(calls, 2);
    ASSERT_EQ(plat::kernels_started().size(), 1u);
    const auto &args = plat::kernels_started()[0];
    ASSERT_EQ(args.size(), 4u);
    EXPECT_EQ(args[1], "/n");
    EXPECT_EQ(args[2], "/c");
    // The position name arrives without its padding to 17 characters.
    EXPECT_EQ(args[3], "D:|Wohnhaus Nord|UNTERZUG 2") << "drive, project and position, with no shell between";
}

TEST_F(ProjtestTest, ARebindingTakesTheNewReactionOfTheRecalculatedSourceOnly) {
    // The source's store: support 1, load 0, first reaction is 42.5 kN now.
    const std::string store = kSource + ".017";
    int h = 0;
    ASSERT_EQ(plat::LoadAllocData(1, 2, 1, h), 0);
    ASSERT_EQ(plat::LoadAllocReaction(1, 0, 1, h), 0);
    // Stored under the indexes 1, 0, 0, the same three that the bindings below carry.
    ASSERT_EQ(plat::LoadSetReactionValue(1, 0, 0, 42.5, h), 0);
    ASSERT_EQ(plat::LoadSerializeData(0, store, h), 0);
    plat::LoadFreeData(h);

    // The tested position's bindings: one on the source, one on another position.
    const auto binding = [](double value) {
        plat::BindRecord r{};
        const std::int32_t idx[3] = {1, 0, 0};
        std::memcpy(r.data() + 16, idx, sizeof idx);
        std::memcpy(r.data() + 40, &value, sizeof value);
        return r;
    };
    int count = 2;
    ASSERT_EQ(plat::InitBindData(kP, 0, count), 0);
    ASSERT_EQ(plat::SetIBindStructData(0, binding(0.0)), 0);
    ASSERT_EQ(plat::SetIPathName(0, "UNTERZUG 2"), 0);
    // "DECKE 1" leads to the file of position 1, which does not match the source's store. Its 7.0
    // must therefore survive, although its indexes are the same.
    ASSERT_EQ(plat::SetIBindStructData(1, binding(7.0)), 0);
    ASSERT_EQ(plat::SetIPathName(1, "DECKE 1"), 0);
    ASSERT_EQ(plat::LoadBindSerializeData(0), 0);
    plat::LoadBindFree();

    int calls = 0; // rebind once, then the tree is in order
    plat::set_tree_answer([&](std::string_view, std::string &first, std::string &second) {
        // The answer includes ".017", since rebind compares all 11 characters of the file name.
        // The second path is the tested position, so after rebinding the loop asks again instead
        // of deferring.
        first = store;
        second = kP;
        return std::int16_t(calls++ == 0 ? -13 : 0);
    });
    EXPECT_EQ(run(), "weiter");
    EXPECT_EQ(calls, 2) << "the position rebound itself, so the tree is tested again";

    // Reads the set back from storage; the count shows that the untouched binding was written as
    // well.
    ASSERT_EQ(plat::InitBindData(kP, 1, count), 0);
    ASSERT_EQ(count, 2);
    ASSERT_EQ(plat::LoadBindSerializeData(1), 0);
    for (const auto &[i, expected] : {std::pair{0, 42.5}, std::pair{1, 7.0}}) {
        plat::BindRecord r{};
        ASSERT_EQ(plat::GetIBindStructData(i, r), 0);
        double value = 0;
        std::memcpy(&value, r.data() + 40, sizeof value);
        // Exact comparison is right here: the bytes are merely copied, and 42.5 and 7.0 have exact
        // binary forms.
        EXPECT_EQ(value, expected) << "binding " << i;
    }
    plat::LoadBindFree();
}

TEST_F(ProjtestTest, TheWayBackNeedsAReturnTicket) {
    int mode = 1;
    plat::Text<31> name("Ruvoa.exe");
    // With no ticket file the call returns normally and leaves the program name as it was.
    Projtest(name, mode);
    EXPECT_EQ(std::string(name.view()).substr(0, 9), "Ruvoa.exe");
}

TEST_F(ProjtestTest, TheWayBackRestoresTheHandOverAndStartsTheWaitingProgram) {
    // Padded to 260 as Ltbind writes it, so this also covers the trimming. Just the folder matters
    // for the project switch, hence the number 9 does no harm.
    std::string path = "D:\\VEMTRAX\\W12\\D1\\dat0009.001";
    path.resize(260, ' ');
    spit(project() / "dat0001.031", path + "\r\nRuvo4.exe\r\n");
    spit(project() / "dat0001.030", "gespeichert\r\n");
    EXPECT_EQ(run(1), "Ruvo4.exe");
    // The saved copy has replaced the "uebergabe" text, and both files of the deferral are used up
    // afterwards.
    EXPECT_EQ(slurp(work() / "ARBI"), "gespeichert\r\n");
    EXPECT_FALSE(std::filesystem::exists(project() / "dat0001.031"));
    EXPECT_FALSE(std::filesystem::exists(project() / "dat0001.030"));
}

TEST(Pfadvg, ComparesUpToElevenCharactersPastTheLastBackslash) {
    struct Case {
        const char *a, *b;
        int expected;
    };
    // The folder "D:\W1\" is followed by the 11 characters that count. ".alt" lies beyond them,
    // while "01X" differs in the last of them. "W22" moves the last backslash from 5 to 6, and
    // "E:" keeps it at 5 but differs in the first character.
    for (const Case c : {Case{.a = "D:\\W1\\dat0002.017", .b = "D:\\W1\\dat0002.017", .expected = 0},
                         Case{.a = "D:\\W1\\dat0002.017", .b = "D:\\W1\\dat0002.017.alt", .expected = 0},
                         Case{.a = "D:\\W1\\dat0002.017", .b = "D:\\W1\\dat0002.01X", .expected = -1},
                         Case{.a = "D:\\W1\\dat0002.017", .b = "D:\\W1\\dat0003.017", .expected = -1},
                         Case{.a = "D:\\W1\\dat0002.017", .b = "D:\\W22\\dat0002.017", .expected = -1},
                         Case{.a = "D:\\W1\\dat0002.017", .b = "E:\\W1\\dat0002.017", .expected = -1}}) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(Pfadvg(c.a, c.b), c.expected);
    }
}

} // namespace
