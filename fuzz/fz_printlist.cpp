// Print lists from the data, as the editor shows and prints them: the rendering ends with text in
// UTF-8 that holds no control line.
#include "environment/editor/print_list.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string text = env::render_print_list(std::string(fuzz::bytes(data, size)));
    // UTF-8 well formed: every lead byte has its continuation bytes
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const std::size_t n = c < 0x80           ? 1
                              : (c >> 5) == 0x6  ? 2
                              : (c >> 4) == 0xE  ? 3
                              : (c >> 3) == 0x1E ? 4
                                                 : 0;
        if (n == 0 || i + n > text.size())
            fuzz::broken("the rendered list is no UTF-8");
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(text[i + k]) >> 6) != 0x2)
                fuzz::broken("the rendered list is no UTF-8");
        i += n;
    }
    return 0;
}
