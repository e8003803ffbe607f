// The stroke font file "ZGRA.DAT" from the data: the viewer's reading ends, every character is
// walked within the stroke words, and a font read is written in the file image that reads back
// to the same font.
#include "Library/Msklib/metafile/zgra.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    msk::StrokeFont font;
    if (!msk::read_zgra_words(fuzz::bytes(data, size), font))
        return 0;
    std::string every;
    for (int c = 1; c < 256; ++c)
        every += static_cast<char>(c);
    long points = 0;
    msk::walk_strokes(font, every, [&points](float, float, bool) { ++points; });
    if (points > 255L * msk::kStrokeWords)
        fuzz::broken("the walk hands on more points than the font holds");
    const std::string image = msk::zgra_bytes(font);
    msk::StrokeFont again;
    if (!msk::read_zgra_words(image, again) || msk::zgra_bytes(again) != image)
        fuzz::broken("a font read does not read back from its file image");
    return 0;
}
