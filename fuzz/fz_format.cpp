// The format engine with a format text from the data: writing and reading end, within their caps.
#include "fuzz/fuzz_support.h"
#include "platform/runtime/format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string_view in = fuzz::bytes(data, size);
    const auto cut = in.find('\n');
    const std::string_view format = in.substr(0, cut);
    const std::string_view rest = cut == std::string_view::npos ? std::string_view() : in.substr(cut + 1);
    // a format text that breaks the descriptor rules is refused with a FormatError (formats come
    // from the programs, never from a file)
    try {
        plat::fmt_write(format, {42, -7, 3.25f, -1.0e30, "TEXT", true, 'x', 123456789LL});
        plat::LineSource source(fuzz::lines_of(rest));
        int i = 0;
        double d = 0;
        float f = 0;
        std::string s;
        bool b = false;
        plat::fmt_read(source, format, {i, d, f, s, b});
    } catch (const plat::FormatError &) {
    }
    return 0;
}
