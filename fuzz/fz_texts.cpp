// The program text pair from the data, the ".sqn" count up to the first line end and the ".rnn"
// records after it: opening ends in order, and every text fetched fits its record and its buffer
// with the length it reports.
#include "fuzz/fuzz_tree.h"
#include "incl/txtkor.h"
#include "korlib5w/texts.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const fuzz::Tree &t = fuzz::tree("texts");
    fuzz::reset_shell();
    const std::string_view in = fuzz::bytes(data, size);
    const auto cut = in.find('\n');
    const std::string_view sqn = in.substr(0, cut == std::string_view::npos ? in.size() : cut + 1);
    const std::string_view rnn = cut == std::string_view::npos ? std::string_view() : in.substr(cut + 1);
    if (plat::replace_file(t.work / "tovu.sqn", sqn) != 0 ||
        plat::replace_file(t.work / "tovu.rnn", rnn) != 0)
        return 0;
    kor::txtkor = kor::Txtkor{};
    fuzz::guarded([&] {
        kor::Intxtn();
        const int count = kor::txtkor.ntext;
        for (int n : {0, 1, 2, count / 2, count - 1, count, count + 1, kor::kTextCapacity + 1}) {
            // a short buffer gets the text cut, with the whole text's length
            char text[12];
            std::memset(text, 'x', sizeof text);
            std::int32_t len = -1;
            kor::Holtxt(n, std::span<char>(text, sizeof text), len);
            const std::string whole = kor::holtxt_string(n);
            if (len < 0 || len > 80 || whole.size() != static_cast<std::size_t>(len))
                fuzz::broken("a text is longer than its record or its length is not its own");
            if (whole.compare(0, std::min<std::size_t>(whole.size(), sizeof text),
                              std::string_view(text, std::min<std::size_t>(whole.size(), sizeof text))) != 0)
                fuzz::broken("a cut text is not the start of the whole one");
        }
    });
    return 0;
}
