// The input program's saved output options "RUVAUS.DFT" from the data: reading ends with the
// options or the defaults, and options read are saved in a form that reads back to the same file.
#include "fuzz/fuzz_beam.h"
#include "incl/m07.h"

namespace {

std::string save(const fuzz::Tree &t) {
    int mode = 2;
    qel::Ruvaus(mode);
    return plat::slurp(t.work / "RUVAUS.DFT").value_or("");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const fuzz::Tree &t = fuzz::tree("options");
    fuzz::reset_shell();
    qel::test::HookLog log;
    fuzz::beam_defaults();
    if (plat::replace_file(t.work / "RUVAUS.DFT", fuzz::bytes(data, size)) != 0)
        return 0;
    fuzz::guarded([&] {
        int mode = 1;
        qel::Ruvaus(mode);
        const std::string once = save(t);
        fuzz::beam_defaults();
        qel::Ruvaus(mode);
        if (save(t) != once)
            fuzz::broken("saved options change when read and saved again");
    });
    return 0;
}
