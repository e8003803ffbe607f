// The listing templates "AUSQEL.TXT" from the data: loading into the cache ends with a status, and
// every block delivered, from the cache or straight from the file, stays within the caller's rows.
#include "fuzz/fuzz_beam.h"

namespace {

constexpr int kRows = 25;
constexpr int kWidth = 80;

void deliver(int block, int value7) {
    // one row more than the caller names, which must stay untouched
    plat::Arr<plat::Text<kWidth>, kRows + 1> rows{};
    rows(kRows + 1) = plat::Text<kWidth>("UNBERUEHRT");
    int channel = 12, length = 10, width = kWidth, L = 0, N = 0, v4 = 0, v5 = 0, v6 = 0, v7 = value7;
    const plat::Text<80> name("AUSQEL.TXT");
    qel::Ardtxt(channel, name, length, block, width, L, N, v4, v5, v6, v7,
                qel::TextRows(rows.data()->data(), kWidth, kRows));
    if (rows(kRows + 1).view() != plat::Text<kWidth>("UNBERUEHRT").view())
        fuzz::broken("a block was delivered beyond the caller's rows");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const fuzz::Tree &t = fuzz::tree("ausqel");
    fuzz::reset_shell();
    if (plat::replace_file(t.work / "AUSQEL.TXT", fuzz::bytes(data, size)) != 0)
        return 0;
    fuzz::guarded([] {
        qel::reset_ardcom();
        qel::ardcom.capacity = -20000;
        int channel = 12, length = 10, status = 0;
        qel::Ardlad(channel, plat::Text<80>("AUSQEL.TXT"), length, status);
        for (int block : {1, 2, 39, 98, 0, -1, 100000})
            deliver(block, 0);
        // the cache switched off: straight from the file
        deliver(39, 5);
        deliver(98, 0);
    });
    return 0;
}
