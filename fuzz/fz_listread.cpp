// List-directed (free-format) reading of damaged text into items of every kind.
#include "fuzz/fuzz_support.h"
#include "platform/runtime/format.h"
#include "platform/runtime/list_directed.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    plat::LineSource source(fuzz::lines_of(fuzz::bytes(data, size)));
    short h = 0;
    int i = 0;
    long long l = 0;
    float f = 0;
    double d = 0;
    bool b = false;
    char c = 0;
    std::string s;
    // Each pass asks for one value of every kind; the loop ends at the first status other than
    // io_ok or once source.next reaches the line count.
    while (plat::list_read(source, {h, i, l, f, d, b, c, s}) == plat::io_ok &&
           source.next < source.lines.size()) {
    }
    return 0;
}
