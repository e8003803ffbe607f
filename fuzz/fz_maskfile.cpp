// Mask files from the data, through the mask reader's line grammar: every mask is walked element
// by element to the end of the file or its first fault, each element within its slots, and the
// search for mask numbers ends.
#include "Library/Msklib/masks/mask_file.h"
#include "fuzz/fuzz_support.h"
#include "platform/runtime/channel.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::vector<std::string> lines = fuzz::lines_of(fuzz::bytes(data, size));
    msk::MaskFileScanner scan(msk::lines_source(lines));
    std::int32_t number = 0;
    std::vector<std::int32_t> numbers;
    int s = scan.next_mask(number);
    while (s == 0 && numbers.size() < 200) {
        numbers.push_back(number);
        for (;;) {
            msk::MaskElement e;
            msk::MaskSlots slots;
            if (scan.read_element(e, slots) != 0)
                break;
            if (e.lines < 0 || e.lines > msk::kMaskTextLines)
                fuzz::broken("an element holds more text lines than its slots");
            bool ends = false;
            if (scan.read_separator(ends) != 0 || ends)
                break;
        }
        if (scan.file_line() > static_cast<int>(lines.size()) + 1)
            fuzz::broken("the reader counts lines the file does not have");
        s = scan.read_header(number);
    }
    for (const std::int32_t n : {numbers.empty() ? 1 : numbers.front(), 0, -1, 9999}) {
        msk::MaskFileScanner search(msk::lines_source(lines));
        search.find_mask(n);
    }
    return 0;
}
