// The stage case file "lastda.dat" from the data: each stage block reads with a status, and a
// block that was read, written back and read again is written the same once more.
#include "fuzz/fuzz_excavation.h"
#include "tovu/program/writla.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const fuzz::Tree &t = fuzz::excavation("lastda");
    if (!fuzz::work_file(t, "lastda.dat", fuzz::bytes(data, size)))
        return 0;
    fuzz::guarded([&] {
        for (int s = 1; s <= tovu::kMaxStages; ++s) {
            if (tovu::Readla(s) != 0)
                continue;
            tovu::Writla(s);
            const std::string once = plat::slurp(t.work / "lastda.dat").value_or("");
            if (tovu::Readla(s) != 0)
                fuzz::broken("a written stage block does not read back");
            tovu::Writla(s);
            if (plat::slurp(t.work / "lastda.dat").value_or("") != once)
                fuzz::broken("a stage block changes when written again");
        }
    });
    return 0;
}
