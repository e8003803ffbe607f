// Colour, rectangle, polyline and pen change on top of the metafile layer's moves and lines.
#include "korlib5w/additions.h"

#include "Library/Msklib/metafile/metafile.h"
#include "incl/metcom.h"

#include <algorithm>

namespace kor {

void Msetco(std::int32_t C) {
    msk::metcom.screen_colour = C;
}

void Mbox(float X, float Y, float W, float H, float DA) {
    msk::Mmove(X, Y);
    const float rotation = msk::metcom.rotation;
    msk::metcom.rotation = rotation + DA;
    msk::Miplot(W, 0);
    msk::Miplot(0, H);
    msk::Miplot(-W, 0);
    msk::Miplot(0, -H);
    msk::metcom.rotation = rotation;
}

void Mline(std::span<const float> X, std::span<const float> Y, std::int32_t N) {
    const auto n = static_cast<std::size_t>(
        std::clamp<std::int32_t>(N, 0, static_cast<std::int32_t>(std::min(X.size(), Y.size()))));
    if (n == 0)
        return;
    msk::Mmove(X[0], Y[0]);
    for (std::size_t i = 1; i < n; ++i)
        msk::Mplot(X[i], Y[i]);
}

void Mpen(std::int32_t P) {
    if (P == msk::metcom.pen)
        return;
    msk::Mstift(P); // the record only into a metafile, never on the screen
}

} // namespace kor
