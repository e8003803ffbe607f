// Hatching of a ground surface along a line: slanted strokes below it, every third one followed
// by three short strokes.
#include "korlib5w/graphics.h"

#include "korlib5w/blocks.h"

#include <algorithm>

namespace kor {

void Gragok(float X1, float Y1, float X2, float Y2, std::int32_t PEN) {
    float s = std::max((gracom.wx2 - gracom.wx1) / 80, Grafix(5) - Grafix(0));
    s = std::min(s, (X2 - X1) / 8);
    // A line without length gets one stroke; its spacing would be 0.
    const int n = s != 0 ? std::max(1, static_cast<int>((X2 - X1) / s)) : 1;
    const float dx = (X2 - X1) / static_cast<float>(n), dy = (Y2 - Y1) / static_cast<float>(n);
    float x = X1 + s, y = Y1;
    auto stroke = [PEN](float xa, float ya, float xb, float yb) {
        Gramov(xa, ya);
        Graplt(xb, yb, PEN);
    };
    for (int i = 1; i <= n; ++i) {
        stroke(x, y, x - dx, y - 2 * dx);
        if (i % 3 == 0 && i != n) {
            for (int j = 0; j < 3; ++j) {
                const float ox = -static_cast<float>(j) * dx / 3, oy = -static_cast<float>(j) * 2 * dx / 3;
                stroke(x + 4 * dx / 3 + ox, y - 2 * dx / 3 + oy, x + ox, y + oy);
            }
            x += dx, y += dy;
        }
        x += dx, y += dy;
    }
}

} // namespace kor
