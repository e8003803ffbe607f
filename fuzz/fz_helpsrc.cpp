// Help sources from the data, compiled into the help file pair: the compiler ends with the pair or
// a message, and the pair has whole records whose line ranges lie in the text file.
#include "Library/Msklib/masks/help_source.h"
#include "fuzz/fuzz_support.h"
#include "platform/runtime/format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    std::string num, hlp, error;
    if (!msk::compile_help(fuzz::bytes(data, size), num, hlp, error)) {
        if (error.empty())
            fuzz::broken("a refused source has no message");
        return 0;
    }
    if (num.size() % 28 != 0 || hlp.size() % 78 != 0)
        fuzz::broken("the help pair has a cut record");
    const long texts = static_cast<long>(hlp.size() / 78);
    for (std::size_t at = 0; at < num.size(); at += 28) {
        int first = 0, last = 0;
        if (plat::fmt_read(num.substr(at, 28), "(2I4)", {first, last}) != 0)
            fuzz::broken("an index record is not readable");
        if (first != 0 && (first < 1 || last < first || last > texts))
            fuzz::broken("an index record names lines beyond the text file");
    }
    return 0;
}
