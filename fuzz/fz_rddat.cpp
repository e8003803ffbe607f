// The beam input file from the data: what the reader accepts, the writer saves in a form the
// reader accepts again, with the same lines when saved once more; and the output program lists
// its input echo (both halves) without an index beyond a block.
#include "Program/Qel/Qel0123/wrdat.h"
#include "fuzz/fuzz_beam.h"

namespace {

std::vector<std::string> save() {
    auto file = qel::test::memory_lines(30);
    int unit = 30, st = 0;
    qel::Wrdat(unit, st);
    if (st != 0)
        fuzz::broken("an accepted input cannot be saved");
    return file->lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    fuzz::tree("rddat");
    fuzz::reset_shell();
    qel::test::HookLog log;
    fuzz::beam_defaults();
    fuzz::guarded([&] {
        if (fuzz::load_beam(fuzz::lines_of(fuzz::bytes(data, size))) != 0)
            return;
        const auto once = save();
        if (fuzz::load_beam(once) != 0)
            fuzz::broken("a saved input does not read back");
        if (save() != once)
            fuzz::broken("a saved input changes when saved again");
        fuzz::start_listing();
        fuzz::list_input();
    });
    return 0;
}
