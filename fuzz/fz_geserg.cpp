// The stage results hand-over "geserg.dat" from the data: each stage block reads with a status, and
// a block that was read names only support rows the block holds (the envelopes index them).
#include "fuzz/fuzz_excavation.h"
#include "tovu/program/ergsp.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const fuzz::Tree &t = fuzz::excavation("geserg");
    if (!fuzz::work_file(t, "geserg.dat", fuzz::bytes(data, size)))
        return 0;
    fuzz::guarded([&] {
        for (int s = 1; s <= tovu::kMaxStages; ++s) {
            if (tovu::read_geserg(s) != 0)
                continue;
            for (int i = 1; i <= tovu::aushub.IANZA; ++i) {
                const int row = tovu::aushub.INDAH(i);
                if (row < 1 || row > tovu::grube.IAL)
                    fuzz::broken("an accepted stage names a support row it does not hold");
            }
        }
    });
    return 0;
}
