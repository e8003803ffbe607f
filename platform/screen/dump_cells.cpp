// Reads the surface back as the 80 x 25 text screen: character, ink colour and background colour of
// every cell. Tests and the headless front end compare screens through it.
#include "platform/runtime/codepage.h"
#include "platform/screen/surface.h"

#include <array>
#include <map>

namespace plat {

// Turns the grid into pixel rectangles and lets the pixels of each rectangle vote on what the cell
// shows. dump_cells takes a single copy of both planes first, so all cells describe the same
// moment even if drawing goes on. For each cell a first pass over the glyph tags picks the
// character, and a second pass, which needs that result, sorts the colours into ink and
// background. The text lines stay in code page 850 until utf8_lines or to_string converts them.
int CellGrid::column_x(int column) const {
    return left + static_cast<int>(static_cast<float>(column - 1) * static_cast<float>(width) /
                                   static_cast<float>(columns));
}

// The fraction is cut off, so row heights can differ by a pixel: 110 pixels over 25 rows start row
// 2 at 4, row 3 at 8 and row 4 at 13. dump_cells ends a row one pixel before the next one starts,
// which leaves neither gaps nor overlaps.
int CellGrid::row_y(int row) const {
    return top + static_cast<int>(static_cast<float>(row - 1) * static_cast<float>(height) /
                                  static_cast<float>(rows));
}

namespace {

char hex_digit(int v) {
    return "0123456789ABCDEF"[v & 15];
}

// Returns -1 when all counts are zero, which dump_cells shows as a dot. On a tie the lowest index
// wins, because only a larger count replaces the best.
template <std::size_t N> int most_frequent(const std::array<int, N> &count) {
    int best = -1, best_n = 0;
    for (std::size_t i = 0; i < N; ++i)
        if (count[i] > best_n) {
            best = static_cast<int>(i);
            best_n = count[i];
        }
    return best;
}

} // namespace

CellDump dump_cells(const Surface &surface, const CellGrid &grid) {
    const Image all = surface.planes();
    CellDump d;
    for (int r = 1; r <= grid.rows; ++r) {
        std::string line, fg, bg;
        const int y1 = grid.row_y(r), y2 = grid.row_y(r + 1) - 1;
        for (int c = 1; c <= grid.columns; ++c) {
            const int x1 = grid.column_x(c), x2 = grid.column_x(c + 1) - 1;
            // The character that covers most pixels; on a tie the one met first (upper left).
            std::array<int, 256> chars{};
            std::map<int, int> first_seen;
            int order = 0;
            for (int y = y1; y <= y2; ++y)
                for (int x = x1; x <= x2; ++x) {
                    // A grid may reach past the surface. Such pixels have no vote, and a cell
                    // wholly outside becomes a blank with a dot for both colours.
                    if (x < 0 || y < 0 || x >= all.width || y >= all.height)
                        continue;
                    const std::uint16_t g = all.glyphs[static_cast<std::size_t>(y) * all.width + x];
                    if (g & kGlyphTagged) {
                        ++chars[g & 0xFF];
                        // A code already present keeps its first number. The counter still
                        // advances, so the numbers have gaps, but only their order matters.
                        first_seen.try_emplace(g & 0xFF, order++);
                    }
                }
            int ch = -1, ch_n = 0;
            for (auto [code, seen] : first_seen) {
                (void)seen;
                // The map runs in code order, not in order of appearance, so ties need first_seen.
                // The lookup of ch is never made with -1: the first entry has a count of at least
                // 1 and wins on the left-hand test.
                if (chars[code] > ch_n || (chars[code] == ch_n && first_seen.at(code) < first_seen.at(ch))) {
                    ch = code;
                    ch_n = chars[code];
                }
            }
            std::array<int, 16> ink{}, back{};
            for (int y = y1; y <= y2; ++y)
                for (int x = x1; x <= x2; ++x) {
                    if (x < 0 || y < 0 || x >= all.width || y >= all.height)
                        continue;
                    const std::size_t at = static_cast<std::size_t>(y) * all.width + x;
                    const std::uint16_t g = all.glyphs[at];
                    // Only inked pixels of the winning character count as ink. Ink left by another
                    // character counts as background, as do untagged pixels.
                    if (ch >= 0 && (g & kGlyphInk) && (g & 0xFF) == ch)
                        ++ink[all.colours[at] & 15];
                    else
                        ++back[all.colours[at] & 15];
                }
            line.push_back(ch > 0 ? static_cast<char>(ch) : ' ');
            const int f = most_frequent(ink);
            fg.push_back(f < 0 ? '.' : hex_digit(f));
            const int b = most_frequent(back);
            bg.push_back(b < 0 ? '.' : hex_digit(b));
        }
        d.lines.push_back(std::move(line));
        d.fg.push_back(std::move(fg));
        d.bg.push_back(std::move(bg));
    }
    return d;
}

std::vector<std::string> CellDump::utf8_lines() const {
    std::vector<std::string> out;
    for (const auto &l : lines)
        out.push_back(cp850_to_utf8(l));
    return out;
}

std::string CellDump::to_string() const {
    std::string s = "-- text\n";
    for (const auto &l : utf8_lines())
        s += l + "\n";
    s += "-- ink\n";
    for (const auto &l : fg)
        s += l + "\n";
    s += "-- background\n";
    for (const auto &l : bg)
        s += l + "\n";
    return s;
}

} // namespace plat
