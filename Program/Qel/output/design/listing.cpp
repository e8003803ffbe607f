// The shared steps of the design listings on the print list and the template blocks.
#include "Program/Qel/output/design/listing.h"

#include "Program/Qel/Qel0123/atxte.h"
#include "Program/Qel/output/picture_name.h"
#include "incl/m02.h"
#include "incl/m04.h"
#include "incl/m06.h"
#include "incl/m07.h"

#include <algorithm>
#include <cmath>

namespace qel::design {

// An index outside the stored rows gives a shared empty string. The bound is the vector's size,
// not N, because fetch may hold more rows than N.
const std::string &Block::row(int k) const {
    static const std::string none;
    return k >= 1 && k <= static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(k - 1)] : none;
}

// The request leaves its result in the global `echo`; copying it out lets a caller keep this block
// while fetching others.
Block fetch(int block, int rows) {
    echo_step::request_wide(block);
    // Clamping keeps a negative length from turning into a huge size_t in the string sizes below.
    Block b{.rows = {},
            .L = std::clamp(echo.L, 0, 70),
            .N = std::clamp(echo.N, 0, 25),
            .v4 = echo.v4,
            .v5 = echo.v5};
    for (int k = 1; k <= b.N; ++k)
        b.rows.emplace_back(echo.wide(k).view().substr(0, static_cast<std::size_t>(b.L)));
    // N keeps the template's own count: with 4 template rows and `rows` = 6, rows[5] can be
    // written, yet loops up to N skip the padding.
    if (static_cast<int>(b.rows.size()) < rows)
        b.rows.resize(static_cast<std::size_t>(rows), std::string(static_cast<std::size_t>(b.L), ' '));
    return b;
}

void line(int unit, std::string_view text) {
    echo.print = unit;
    echo_step::line(text);
}

void control(int code, int subcode, std::string_view text) {
    echo_step::control(code, subcode, text);
}

Block heading(int unit, int block, int entry) {
    echo.print = unit;
    echo_step::heading_group(block, entry);
    Block b;
    b.L = std::clamp(echo.L, 0, 70);
    b.N = std::clamp(echo.N, 0, 25);
    b.v4 = echo.v4;
    b.v5 = echo.v5;
    for (int k = 1; k <= b.N; ++k)
        b.rows.emplace_back(echo.wide(k).view().substr(0, static_cast<std::size_t>(b.L)));
    return b;
}

void table_end() {
    control(15, 0);
    control(26, 1);
}

// The 0 for a missing mark is what put ignores, so an absent placeholder leaves the text
// unchanged.
int column_of(std::string_view text, std::string_view mark) {
    const std::size_t at = text.find(mark);
    return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

void put(std::string &text, int column, std::string_view value) {
    if (column < 1)
        return;
    const std::size_t at = static_cast<std::size_t>(column - 1);
    // Growing first keeps replace within range: "ab" with "xy" at column 5 becomes "ab  xy".
    if (text.size() < at + value.size())
        text.resize(at + value.size(), ' ');
    text.replace(at, value.size(), value);
}

void blank(std::string &text, int first, int last) {
    echo_step::blank(text, first, last);
}

std::string fit(std::string row, int width) {
    row.resize(static_cast<std::size_t>(std::max(width, 0)), ' ');
    return row;
}

int text_choice() {
    return m07.text_mode;
}
int graph_choice() {
    return m07.graph_mode;
}
bool text_selected(int n) {
    return state_on(m07.text_sel(n));
}
bool graph_selected(int n) {
    return state_on(m07.graph_sel(n));
}

// Callers subtract 1 to index a five-entry table, so the result must stay within 1..5.
int concrete_index() {
    switch (m02.grade) {
    case 25:
        return 2;
    case 35:
        return 3;
    case 45:
        return 4;
    case 55:
        return 5;
    default:
        return 1;
    }
}

char rule_mark(double code) {
    const double k = std::round(code); // half away from zero, as nint
    // The range test applies after rounding: 4.4 gives '$', 4.5 becomes 5 and gives a blank.
    return k >= 0 && k <= 4 ? " #*&$"[static_cast<int>(k)] : ' ';
}

} // namespace qel::design

namespace qel::design {

// Needs the lists from build_special_points; m04.width is read at each call, not stored with them.
bool SpecialPoints::at(int mode, double x, int S, int K) const {
    return Abexpt(mode, static_cast<float>(x), S, P, N, KIND, SPAN, SEG, m04.width, K) == 1;
}

void build_special_points(SpecialPoints &s, int extension) {
    Abexku(s.P, kSpecialPoints, s.N, s.KIND, s.SPAN, s.SEG, extension);
}

void picture_reference(int unit, const plat::Text<8> &prefix, int number) {
    line(unit, "");
    control(23, 4);
    control(24, 12);
    // Without `qel::` the call would find this function itself instead of the one that builds the
    // name.
    control(25, 0, std::string(qel::picture_reference(prefix.view(), number).view()));
    control(23, 2);
}

} // namespace qel::design
