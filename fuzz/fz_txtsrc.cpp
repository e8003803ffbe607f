// Program-text sources from the data, built into the text pair: the parser ends with texts or its
// messages, and the programs' own reader gives back every text of a pair that was built.
#include "fuzz/fuzz_tree.h"
#include "incl/txtkor.h"
#include "korlib5w/texts.h"
#include "korlib5w/txtpair.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const fuzz::Tree &t = fuzz::tree("txtsrc");
    const kor::TextSource source = kor::parse_text_source(fuzz::bytes(data, size));
    if (!source.errors.empty() || source.texts.empty())
        return 0;
    const kor::TextPair pair = kor::build_text_pair(source);
    const int highest = source.texts.rbegin()->first;
    if (pair.rnn.size() != static_cast<std::size_t>(highest) * kor::kRecordLength)
        fuzz::broken("the text file does not hold one record per number");
    if (highest > kor::kTextCapacity)
        return 0; // the programs refuse a text file beyond their index
    if (plat::replace_file(t.work / "tovu.sqn", pair.sqn) != 0 ||
        plat::replace_file(t.work / "tovu.rnn", pair.rnn) != 0)
        return 0;
    fuzz::reset_shell();
    kor::txtkor = kor::Txtkor{};
    fuzz::guarded([&] {
        kor::Intxtn();
        if (kor::txtkor.ntext != highest)
            fuzz::broken("the count file does not give the highest number");
        int checked = 0;
        for (const auto &[n, text] : source.texts) {
            if (++checked > 64)
                break;
            if (kor::holtxt_string(n) != text)
                fuzz::broken("a text does not read back as its source gave it");
        }
    });
    return 0;
}
