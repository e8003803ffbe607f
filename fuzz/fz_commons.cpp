// The first stage's hand-over "commons.dat" from the data: the second stage's reading ends with a
// status, and what it read is written back in a form that reads to the same file again.
#include "fuzz/fuzz_excavation.h"
#include "tovu/design/blocks.h"
#include "tovu/program/wrcom2.h"
#include "tovu/stage2/stage2.h"
#include "tovu/statics/statics.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const fuzz::Tree &t = fuzz::excavation("commons");
    tovu::reset_design_blocks();
    tovu::reset_statics_blocks();
    if (!fuzz::work_file(t, "commons.dat", fuzz::bytes(data, size)))
        return 0;
    fuzz::guarded([&] {
        if (tovu::Rdcom2() != 0)
            return;
        if (tovu::Wrcom2() != 0)
            fuzz::broken("what was read cannot be written back");
        const std::string once = plat::slurp(t.work / "commons.dat").value_or("");
        if (tovu::Rdcom2() != 0)
            fuzz::broken("a written hand-over does not read back");
        if (tovu::Wrcom2() != 0 || plat::slurp(t.work / "commons.dat").value_or("") != once)
            fuzz::broken("a written hand-over changes when written again");
    });
    return 0;
}
