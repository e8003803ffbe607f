// The shapes of the template blocks the listings ask for, and the refusal of a block that has none
// of them.
#include "Program/Qel/Qel0123/listing_templates.h"

#include "platform/runtime/cp850_literal.h"

#include <algorithm>

namespace qel {

using namespace plat::literals;

namespace {

enum class Shape {
    plain,      // only its lines
    heading,    // title rows 1..v4-1, table head rows v4..v4+v5-1
    last_head,  // title rows 1..v4-1, table head rows v4..v5
    value_rows, // `count` value rows from row v4 on
    options,    // the calculation options: row 4, rows v4..v4+3 and v5..v5+2
    widths,     // `count` column widths from value 4 on, side by side within the line
};

struct BlockShape {
    int block;
    Shape shape;
    int count = 0;     // value rows or widths
    int min_lines = 1; // rows the listing takes by a number of the input (names, kinds)
    int max_lines = 25;
};

// The option lists go with the switch states of their options (1..4, 5..7, 8..9).
constexpr BlockShape kShapes[] = {
    {.block = 10, .shape = Shape::value_rows, .count = 3, .min_lines = 4},
    {.block = 11, .shape = Shape::heading, .min_lines = 3},
    {.block = 12, .shape = Shape::heading, .min_lines = 3},
    {.block = 13, .shape = Shape::plain, .min_lines = 7},
    {.block = 14, .shape = Shape::heading, .min_lines = 3},
    {.block = 15, .shape = Shape::heading, .min_lines = 3},
    {.block = 16, .shape = Shape::widths, .count = 2, .min_lines = 5},
    {.block = 17, .shape = Shape::heading, .min_lines = 3},
    {.block = 18, .shape = Shape::widths, .count = 3, .min_lines = 4},
    {.block = 19, .shape = Shape::heading, .min_lines = 3},
    {.block = 20, .shape = Shape::widths, .count = 2, .min_lines = 2},
    {.block = 21, .shape = Shape::options, .min_lines = 11},
    {.block = 30, .shape = Shape::plain, .min_lines = 4},
    {.block = 31, .shape = Shape::plain, .min_lines = 3},
    {.block = 33, .shape = Shape::plain, .min_lines = 4, .max_lines = 4},
    {.block = 34, .shape = Shape::plain, .min_lines = 3, .max_lines = 3},
    {.block = 35, .shape = Shape::plain, .min_lines = 2, .max_lines = 2},
    {.block = 39, .shape = Shape::value_rows, .count = 1},
    {.block = 50, .shape = Shape::heading},
    {.block = 51, .shape = Shape::heading},
    {.block = 52, .shape = Shape::heading},
    {.block = 54, .shape = Shape::heading},
    {.block = 541, .shape = Shape::heading},
    {.block = 55, .shape = Shape::heading},
    {.block = 56, .shape = Shape::heading},
    {.block = 57, .shape = Shape::heading},
    {.block = 571, .shape = Shape::heading},
    {.block = 59, .shape = Shape::heading},
    {.block = 62, .shape = Shape::heading},
    {.block = 63, .shape = Shape::heading},
    {.block = 64, .shape = Shape::heading},
    {.block = 65, .shape = Shape::heading},
    {.block = 66, .shape = Shape::heading},
    {.block = 68, .shape = Shape::heading},
    {.block = 509, .shape = Shape::last_head},
};

bool rows_inside(int first, int last, int N) {
    return first >= 1 && last <= N;
}

bool shape_holds(const BlockShape &s, const BlockValues &v) {
    switch (s.shape) {
    case Shape::plain:
        return true;
    case Shape::heading:
        return v.v4 >= 1 && v.v5 >= 0 && v.v4 + v.v5 - 1 <= v.N;
    case Shape::last_head:
        return v.v4 >= 1 && v.v4 <= v.v5 && v.v5 <= v.N;
    case Shape::value_rows:
        return rows_inside(v.v4, v.v4 + s.count - 1, v.N);
    case Shape::options:
        return v.N >= 4 && rows_inside(v.v4, v.v4 + 3, v.N) && rows_inside(v.v5, v.v5 + 2, v.N);
    case Shape::widths: {
        const int w[] = {v.v4, v.v5, v.v6};
        int sum = 0;
        for (int k = 0; k < s.count; ++k) {
            if (w[k] < 0)
                return false;
            sum += w[k];
        }
        return sum <= v.L;
    }
    }
    return false;
}

} // namespace

TemplateFault::TemplateFault(int block, std::string_view file)
    : std::runtime_error("Textvorlage " + std::to_string(block) + " in " + std::string(file) +
                         std::string(" fehlt oder ist beschädigt"_cp850)),
      block(block) {}

bool fits_listing(int block, const BlockValues &v, int width, int rows) {
    if (v.L < 1 || v.L > width || v.N < 1 || v.N > rows)
        return false;
    const auto *s = std::find_if(std::begin(kShapes), std::end(kShapes),
                                 [block](const BlockShape &b) { return b.block == block; });
    if (s == std::end(kShapes))
        return true;
    return v.N >= s->min_lines && v.N <= s->max_lines && shape_holds(*s, v);
}

} // namespace qel
