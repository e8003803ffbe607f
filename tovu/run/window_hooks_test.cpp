// The window's side of the engine's hooks: the pass of a trial calculation in the second status
// line beside the stage, the first line kept.
#include "incl/tovucm.h"
#include "korlib5w/blocks.h"
#include "korlib5w/texts.h"
#include "tovu/earthpressure/fehler.h"
#include "tovu/program/program_testing.h"
#include "tovu/run/window_hooks.h"
#include "tovu/statics/progress.h"

#include <gtest/gtest.h>

namespace tovu::test {
namespace {

class WindowHooksTest : public ProgramTree {
protected:
    void SetUp() override {
        ProgramTree::SetUp();
        engine_message_ = set_message_hook(nullptr);
        engine_pass_ = set_pass_hook(nullptr);
        show_engine_in_window();
    }
    void TearDown() override {
        set_message_hook(engine_message_);
        set_pass_hook(engine_pass_);
        ProgramTree::TearDown();
    }
    MessageHook engine_message_;
    PassHook engine_pass_;
};

TEST_F(WindowHooksTest, PassStandsBesideTheStageInTheSecondStatusLine) {
    const plat::Text<25> first = "Bauphase  3 Statik";
    tovucm.IAUS = 3;
    kor::berwcm.text1 = first;
    kor::berwcm.text2 = plat::Text<25>();
    const PassHook shown = set_pass_hook(nullptr);
    set_pass_hook(shown);
    ASSERT_TRUE(shown);
    shown(7);
    // stage "(I3)", a blank, the pass "(I3)", each behind its program text
    const std::string line = kor::holtxt_string(1289) + "  3 " + kor::holtxt_string(1291) + "  7";
    EXPECT_EQ(kor::berwcm.text2.view(), plat::Text<25>(line).view());
    EXPECT_EQ(kor::berwcm.text1.view(), first.view());
}

} // namespace
} // namespace tovu::test
