// The excavation input file "ARB1" from the data: the reader ends with a status, and every stage it
// accepted and kept in "lastda.dat" reads back from there.
#include "fuzz/fuzz_excavation.h"
#include "tovu/program/datinp.h"
#include "tovu/program/writla.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const fuzz::Tree &t = fuzz::excavation("arb1");
    if (!fuzz::work_file(t, "ARB1", fuzz::bytes(data, size)))
        return 0;
    fuzz::guarded([&] {
        if (plat::channels().open(fuzz::kInputUnit, t.work / "ARB1",
                                  {plat::OpenMode::Old, plat::Form::Binary, plat::Access::Sequential, 0}) !=
            0)
            return;
        const int st = tovu::Datinp(fuzz::kInputUnit);
        plat::channels().close(fuzz::kInputUnit);
        if (st != 0)
            return;
        const int stages = tovu::eindat.NAUS;
        if (stages < 1 || stages > tovu::kMaxStages)
            fuzz::broken("an accepted input has a stage count beyond 1..10");
        for (int s = 1; s <= stages; ++s)
            if (tovu::Readla(s) != 0)
                fuzz::broken("a stage of an accepted input does not read back");
    });
    return 0;
}
