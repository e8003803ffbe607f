// The listing templates "AUSQEL.TXT" from the data: loading into the cache ends with a status,
// every block delivered, from the cache or straight from the file, stays within the caller's rows,
// and the sample beam's listing head and input echo either refuse a block the listing cannot use or
// are listed without an index beyond the rows.
#include "Program/Qel/Qel0123/atxte.h"
#include "Program/Qel/Qel0123/listing_templates.h"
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

// As the output program lists: the position heading from the cache, then the echo from the file.
void list_sample_beam() {
    fuzz::beam_defaults();
    if (fuzz::load_beam(fuzz::sample_beam()) != 0)
        fuzz::broken("the sample beam does not read");
    fuzz::start_listing();
    try {
        qel::echo_step::request_wide(39);
        fuzz::list_input();
    } catch (const qel::TemplateFault &) {
        // refused with its message: an orderly end of the listing
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const fuzz::Tree &t = fuzz::tree("ausqel");
    fuzz::reset_shell();
    qel::test::HookLog log;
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
    fuzz::guarded(list_sample_beam);
    return 0;
}
