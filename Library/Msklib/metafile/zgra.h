// The stroke font file "ZGRA.DAT": compiled from its readable glyph source, written in the framed
// binary form (three records of 255, 255 and 1250 16-bit words), and walked character by character
// by the two text routines of the pictures.
#pragma once

#include "incl/ogracom.h"

#include <string>
#include <string_view>

namespace msk {

inline constexpr int kStrokeWords = 1250;

// Compiles the glyph source (one line a character, see data/zgra/glyphs.txt). False with a German
// message naming the line when a line is wrong or the font needs more than 1250 stroke words.
bool compile_glyphs(std::string_view source, StrokeFont &font, std::string &error);
// The file image: 0x4B, the three framed records, 0x82 (3578 bytes).
std::string zgra_bytes(const StrokeFont &font);
// Reads the file image as the full-window viewer does: a stream of 16-bit words from which the
// words holding framing bytes are dropped. False when the first or second record is short.
bool read_zgra_words(std::string_view bytes, StrokeFont &font);

// (dx, dy) turned by the writing angle of cosine c and sine s.
inline void turn_stroke(float &dx, float &dy, float c, float s) {
    const float t = c * dx - s * dy;
    dy = s * dx + c * dy;
    dx = t;
}

// Works through the characters of a text: backspace (8) moves back by the previous advance, every
// other character moves on by it and then hands each stroke point to `point`(x, y, draw) in font
// units, x including the running offset. Codes without strokes have no advance.
template <class Point> void walk_strokes(const StrokeFont &font, std::string_view text, Point &&point) {
    int offset = 0, previous = 0;
    for (unsigned char c : text) {
        if (c == 8) {
            offset -= previous;
            continue;
        }
        offset += previous;
        previous = 0;
        if (c == 0)
            continue;
        const int first = font.first(c), last = font.last(c);
        if (first < 1 || last < first || last > kStrokeWords)
            continue;
        for (int k = first; k <= last; ++k) {
            const int w = font.strokes(k);
            const int x = (w / 100) % 100 - 39, y = w % 100 - 29;
            point(static_cast<float>(x + offset), static_cast<float>(y), w / 10000 == 1);
            if (k == last)
                previous = x;
        }
    }
}

} // namespace msk
