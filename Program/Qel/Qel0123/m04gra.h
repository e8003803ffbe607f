// The sketch of the static system beside the supports mask: spans, supports with their symbols and
// letters, columns, and the chain of the span lengths.
#pragma once

#include "platform/runtime/text.h"

#include <array>

namespace qel {

// The tables of the system sketch (first index fastest, room for 11 entries): nodes (x, y) of the
// n + 1 supports, members (start node, end node, four zeros) of the n spans, and per support that
// is not a cantilever end: node, letter code (64 + running number), symbol code, column above,
// column below, symbol rotation. A column gets symbol 0; with a full fixity anywhere the beam is
// held by it, else the first hinged or elastic support takes the fixed bearing (its code doubled).
// Column entries are the heights in m (negated for a hinged far end) with column_heights, else
// only markers of +-0.01.
struct SystemSketch {
    std::array<float, 2 * 11> points{};
    std::array<float, 6 * 11> members{};
    std::array<float, 6 * 11> supports{};
    int n = 0;  // spans
    int ns = 0; // nodes
    int k = 0;  // supports with a symbol
    float length = 0;
};
SystemSketch system_sketch(bool column_heights);

// Draws the system sketch; name length 0 draws into the mask's picture area, a nonzero length
// writes the metafile name(1:length). The top margin is in text rows.
void M04gra(const plat::Text<80> &name, int &name_length, float &top_margin);

// A right-aligned number text becomes left-aligned: its characters from the first non-blank among
// positions 1 to 7 through 7 move to the front, blanks after them; count = their number, 0 when
// positions 1 to 7 are blank (the text then stays).
void Wstrwr(plat::Text<10> &text, int &count);

} // namespace qel
