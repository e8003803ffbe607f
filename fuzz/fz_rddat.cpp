// The beam input file from the data: what the reader accepts, the writer saves in a form the
// reader accepts again, with the same lines when saved once more.
#include "Program/Qel/Qel0123/testing/beam_testing.h"
#include "Program/Qel/Qel0123/rddfts.h"
#include "Program/Qel/Qel0123/wrdat.h"
#include "fuzz/fuzz_support.h"
#include "platform/runtime/channel.h"

namespace {

std::vector<std::string> save() {
    auto file = qel::test::memory_lines(30);
    int unit = 30, st = 0;
    qel::Wrdat(unit, st);
    if (st != 0)
        fuzz::broken("an accepted input cannot be saved");
    return file->lines;
}

int load(const std::vector<std::string> &lines) {
    qel::test::memory_lines(31, lines);
    int unit = 31, st = 0;
    qel::Rddat(unit, st);
    return st;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    qel::test::HookLog log;
    qel::test::reset_blocks();
    qel::Rddfts();
    try {
        if (load(fuzz::lines_of(fuzz::bytes(data, size))) != 0)
            return 0;
        const auto once = save();
        if (load(once) != 0)
            fuzz::broken("a saved input does not read back");
        if (save() != once)
            fuzz::broken("a saved input changes when saved again");
    } catch (const plat::ProgramEnd &) {
    } catch (const plat::IndexError &) {
        // a value beyond a block's bound ends the program in order
    }
    return 0;
}
