// The text form of the excavation input from the data: the parser and the writer end with a
// message or a file, and the file written is read by the calculation's reader without a fault.
#include "fuzz/fuzz_excavation.h"
#include "tovu/program/datinp.h"
#include "tovu/program/input_text.h"

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const fuzz::Tree &t = fuzz::excavation("tovuein");
    auto in = std::make_unique<tovu::TovuInput>();
    if (!tovu::parse_tovu_input(fuzz::bytes(data, size), *in).empty())
        return 0;
    const auto file = t.work / "ARB1";
    // the writer checks the counts once more and refuses with its message
    if (!tovu::write_tovu_input(*in, file).empty())
        return 0;
    fuzz::guarded([&] {
        if (plat::channels().open(fuzz::kInputUnit, file,
                                  {plat::OpenMode::Old, plat::Form::Binary, plat::Access::Sequential, 0}) !=
            0)
            fuzz::broken("the written input cannot be opened");
        if (tovu::Datinp(fuzz::kInputUnit) != 0)
            fuzz::broken("the reader refuses what the text form accepted");
    });
    return 0;
}
