// The stroke font of the pictures: its glyph source compiled into stroke words, the framed file
// image, and the word-stream reading of the full-window viewer.
#include "Library/Msklib/metafile/zgra.h"

#include "platform/runtime/codepage.h"
#include "platform/runtime/framing.h"

#include <sstream>
#include <vector>

namespace msk {

namespace {

// Turns a text source of glyphs into the stroke font and moves that font to and from its file
// image. compile_glyphs reads one glyph a line, checks its code and points with the helpers here,
// and packs each point into one word, with first and last marking the glyph's range. zgra_bytes
// writes the three tables as framed records. read_zgra_words takes such an image back as plain
// 16-bit words, stepping over the framing by counting.
struct Point {
    int x, y;
    bool draw;
};

// The character of the first token: one UTF-8 character or "U+hhhh", as its code page 850 byte.
int glyph_code(const std::string &token) {
    char32_t u = 0;
    // A lone "U" is too short for this branch and is read as the letter itself.
    if (token.size() > 2 && token[0] == 'U' && token[1] == '+') {
        std::size_t used = 0;
        try {
            u = static_cast<char32_t>(std::stoul(token.substr(2), &used, 16));
        } catch (const std::exception &) {
            return -1;
        }
        // Refuses trailing characters that stoul would silently leave unread.
        if (used != token.size() - 2)
            return -1;
    } else {
        const std::string cp = plat::utf8_to_cp850(token, '\0');
        if (cp.size() != 1 || cp[0] == '\0')
            return -1;
        return static_cast<unsigned char>(cp[0]);
    }
    const int c = plat::unicode_to_cp850(u);
    return c;
}

bool parse_point(const std::string &s, Point &p) {
    const auto comma = s.find(',');
    if (comma == std::string::npos)
        return false;
    try {
        std::size_t a = 0, b = 0;
        p.x = std::stoi(s.substr(0, comma), &a);
        p.y = std::stoi(s.substr(comma + 1), &b);
        // Both numbers must use up their text, so "3x,4" fails. The ranges make x + 39 and y + 29
        // run from 0 to 99, two decimal digits each in the stroke word.
        return a == comma && b == s.size() - comma - 1 && p.x >= -39 && p.x <= 60 && p.y >= -29 && p.y <= 70;
    } catch (const std::exception &) {
        return false;
    }
}

} // namespace

// Stops at the first bad line with its number in error; font then holds just the glyphs before it.
bool compile_glyphs(std::string_view source, StrokeFont &font, std::string &error) {
    font = {};
    std::istringstream in{std::string(source)};
    std::string line;
    int line_no = 0, used = 0;
    auto fail = [&](const std::string &why) {
        error = "Zeichensatzquelle Zeile " + std::to_string(line_no) + ": " + why;
        return false;
    };
    while (std::getline(in, line)) {
        ++line_no;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Two percent signs mark a remark, so a line beginning with a single one can still define
        // that character.
        if (line.empty() || line.rfind("%%", 0) == 0)
            continue;
        std::istringstream words(line);
        std::string token, adv_text;
        words >> token >> adv_text;
        const int code = glyph_code(token);
        if (code < 1 || code > 255)
            return fail("Zeichen \"" + token + "\" gibt es in Codepage 850 nicht");
        // Word numbers start at 1, so 0 means the code has no glyph yet.
        if (font.first(code) != 0)
            return fail("Zeichen \"" + token + "\" ist doppelt");
        int advance = 0;
        try {
            advance = std::stoi(adv_text);
        } catch (const std::exception &) {
            return fail("Vorschub fehlt");
        }
        if (advance < -39 || advance > 60)
            return fail("Vorschub außerhalb -39 bis 60");
        std::vector<Point> points;
        bool start = true;
        std::string w;
        while (words >> w) {
            // Lifts the pen: the next point is moved to, not drawn to.
            if (w == ";") {
                start = true;
                continue;
            }
            Point p{};
            if (!parse_point(w, p))
                return fail("Punkt \"" + w + "\" ist kein x,y im Bereich x -39..60, y -29..70");
            p.draw = !start;
            start = false;
            points.push_back(p);
        }
        // The glyph's last point carries the advance in its x. A pen-up point is added unless the
        // last one already ends there, so a blank needs only this word.
        if (points.empty() || points.back().x != advance)
            points.push_back({advance, 0, false});
        // Checked before anything is stored, so the stroke table cannot be overrun.
        if (used + static_cast<int>(points.size()) > kStrokeWords)
            return fail("der Zeichensatz braucht mehr als 1250 Strichworte");
        font.first(code) = static_cast<std::int16_t>(used + 1);
        // A drawn point 22,-6 becomes 10000 + 61 * 100 + 23 = 16123; the largest word, 19999,
        // still fits 16 bits.
        for (const Point &p : points)
            font.strokes(++used) =
                static_cast<std::int16_t>((p.draw ? 10000 : 0) + (p.x + 39) * 100 + (p.y + 29));
        font.last(code) = static_cast<std::int16_t>(used);
    }
    return true;
}

std::string zgra_bytes(const StrokeFont &font) {
    auto words = [](const auto &arr) {
        std::string r;
        for (std::int16_t v : arr) {
            // Goes through unsigned so the shift gives the plain high byte; words are stored low
            // byte first.
            const auto u = static_cast<std::uint16_t>(v);
            r += static_cast<char>(u & 0xFF);
            r += static_cast<char>(u >> 8);
        }
        return r;
    };
    std::string out(1, static_cast<char>(plat::framing::kHead));
    out += plat::framing::frame_record(words(font.first));
    out += plat::framing::frame_record(words(font.last));
    out += plat::framing::frame_record(words(font.strokes));
    out += static_cast<char>(plat::framing::kEnd);
    return out;
}

bool read_zgra_words(std::string_view bytes, StrokeFont &font) {
    font = {};
    std::vector<std::int16_t> values;
    long count = 0;
    bool second = false, third = false;
    // An odd last byte is ignored, and reading ends once all three tables are full.
    for (std::size_t i = 0; i + 1 < bytes.size() && values.size() < 255 + 255 + kStrokeWords; i += 2) {
        // one extra count where the second and the third record begin
        if (values.size() == 255 && !second) {
            // After 255 values count stands at 259; the extra step makes it 260 = 4 * 65, so the
            // word at the record boundary is skipped. The flag keeps this from repeating while the
            // size is still 255.
            second = true;
            ++count;
        }
        if (values.size() == 510 && !third) {
            third = true;
            // Likewise from 519 to 520 = 8 * 65.
            ++count;
        }
        const auto w = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[i]) |
                                                 (static_cast<unsigned char>(bytes[i + 1]) << 8));
        // Counts 0, 65, 130 and so on are framing words, which leaves 64 values between two of
        // them.
        if (count++ % 65 == 0)
            continue;
        values.push_back(w);
    }
    // Both index tables must be complete; a short stroke table is accepted and its rest stays
    // cleared.
    if (values.size() < 510)
        return false;
    for (int c = 1; c <= 255; ++c) {
        font.first(c) = values[static_cast<std::size_t>(c - 1)];
        font.last(c) = values[static_cast<std::size_t>(c - 1 + 255)];
    }
    // Value 510 goes to stroke word 1, matching the 1-based numbers in first and last.
    for (std::size_t k = 510; k < values.size(); ++k)
        font.strokes(static_cast<long long>(k - 509)) = values[k];
    return true;
}

} // namespace msk
