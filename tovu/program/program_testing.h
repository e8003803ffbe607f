// Test fixture of the run control: the shell's temporary tree with the work files in folder 4, the
// blocks of the run control reset, and helpers to build an input file from the text form.
#pragma once

#include "Library/Msklib/testing/shell_testing.h"
#include "incl/aushub.h"
#include "incl/berme.h"
#include "incl/eindat.h"
#include "incl/grube.h"
#include "incl/rech1.h"
#include "incl/tovucm.h"
#include "incl/tvdatei.h"
#include "platform/runtime/codepage.h"
#include "tovu/program/input_text.h"
#include "tovu/program/program_blocks.h"

#include <memory>
#include <string>

namespace tovu::test {

// A shipped sample position of data/tovu in its text form.
inline std::string sample_text(const std::string &name) {
    return suite::testing::slurp(suite::testing::source_file("data/tovu/" + name));
}

class ProgramTree : public msk::test::ShellTree {
protected:
    static constexpr int kInputUnit = 21;
    static constexpr int kWorkUnit = 24;

    void SetUp() override {
        ShellTree::SetUp();
        reset_program_blocks();
        tovucm = Tovucm{};
        tovucm.KANAL(1) = kInputUnit;
        tovucm.KANAL(4) = kWorkUnit;
        tvdatei.IORDN = 4;
        rech = Rech{};
        grube = Grube{};
        aushub = Aushub{};
        berme = Berme{};
    }
    void TearDown() override {
        reset_program_blocks();
        ShellTree::TearDown();
    }
    // Writes the input file "ARB1" in the work folder from the text form; fails the test on a fault.
    std::filesystem::path write_input(const std::string &text) {
        auto in = std::make_unique<TovuInput>();
        const std::string parse = parse_tovu_input(text, *in);
        EXPECT_EQ(parse, "");
        const std::filesystem::path file = work() / "ARB1";
        EXPECT_EQ(write_tovu_input(*in, file), "");
        return file;
    }
    // Opens the input file on its channel, as the main program does before Datinp.
    void open_input(const std::filesystem::path &file) {
        ASSERT_EQ(
            plat::channels().open(kInputUnit, file,
                                  {plat::OpenMode::Old, plat::Form::Binary, plat::Access::Sequential, 0}),
            0);
    }
    // The texts of the boxes shown so far, in UTF-8.
    std::string box_texts() const {
        std::string all;
        for (const plat::BoxRequest &b : boxes_->boxes)
            all += plat::cp850_to_utf8(b.text) + "\n";
        return all;
    }
};

} // namespace tovu::test
