// The rules of the supports mask on the blocks m02, m03, m04 and m05.
#include "Program/Qel/input/supportrules.h"

#include "Program/Qel/Qel0123/wrdat.h"
#include "incl/m02.h"
#include "incl/m03.h"
#include "incl/m04.h"
#include "incl/m05.h"

#include <cmath>

namespace qel::input {
namespace {

// support types of the supports mask: 0 hinged, 1 elastically fixed, 2 cantilever, 3 fixed
constexpr int kElastic = 1, kCantilever = 2, kFixed = 3;

// The cantilever type counts as a free end just at support 1 or the last support; on an inner
// support it has no such effect.
bool free_end(int k) {
    return m04.type(k) == kCantilever && (k == 1 || k == m04.ns);
}

// column_spring takes a height of 0 as no column, so a cleared side adds no stiffness.
void clear_below(int k) {
    m04.below_h(k) = m04.below_d1(k) = m04.below_d2(k) = 0.0f;
    m04.below_fix(k) = 0;
}

void clear_above(int k) {
    m04.above_h(k) = m04.above_d1(k) = m04.above_d2(k) = 0.0f;
    m04.above_fix(k) = 0;
}

// Copies the column below or above support `from` into the column below or above support `to`.
void copy_column(int to, bool to_above, int from, bool from_above) {
    // Returns a reference to the block's array, so the same call can stand on either side of an
    // assignment; a returned copy would lose the write.
    const auto height = [](bool above) -> auto & {
        return above ? m04.above_h : m04.below_h;
    };
    const auto dim1 = [](bool above) -> auto & {
        return above ? m04.above_d1 : m04.below_d1;
    };
    const auto dim2 = [](bool above) -> auto & {
        return above ? m04.above_d2 : m04.below_d2;
    };
    const auto fix = [](bool above) -> auto & {
        return above ? m04.above_fix : m04.below_fix;
    };
    height(to_above)(to) = height(from_above)(from);
    dim1(to_above)(to) = dim1(from_above)(from);
    dim2(to_above)(to) = dim2(from_above)(from);
    fix(to_above)(to) = fix(from_above)(from);
}

constexpr bool kBelow = false, kAbove = true;

// The support type is not looked at: a hinged support, whose spring and fixity tidy_support sets
// to 0, counts as well.
bool without_restraint(int k) {
    return m04.rot_spring(k) < 0.01f && m04.fixity(k) < 0.9f;
}

// Half the width of a support in m; a cantilever end has none.
float half_width(int k) {
    // Widths are in cm: dividing by 200 converts to m and halves, so 30 cm gives 0.15 m.
    return free_end(k) ? 0.0f : m04.width(k) / 200.0f;
}

} // namespace

// Support k is counted with the type passed in instead of the stored one, so a new type can be
// tried without changing the model. A cantilever end followed by two hinged supports gives 0 + 1 +
// 1 = 2.
int restraint_count(int k, int type) {
    int count = 0;
    for (int m = 1; m <= m04.ns; ++m) {
        const int t = m == k ? type : m04.type(m);
        count += t == kFixed ? 2 : t == kCantilever ? 0 : 1;
    }
    return count;
}

char support_letter(int k) {
    if (free_end(k))
        return ' ';
    // 'A' is character 65: support 1 gets it as 64 + 1, or support 2 as 63 + 2 behind a left
    // cantilever.
    const int first = m04.type(1) == kCantilever ? 63 : 64;
    return static_cast<char>(first + k);
}

void tidy_support(int k) {
    // This must come before the column code is read below: the code set to 0 here is what makes
    // both columns go.
    if (m04.type(k) != kElastic) {
        m04.rot_spring(k) = 0.0f;
        m04.fixity(k) = 0.0f;
        m04.col_code(k) = 0;
    }
    const int code = m04.col_code(k);
    // Code 1 means a column below, 2 one above, 3 both; each test clears the side the code lacks,
    // and 0 clears both.
    if (code == 0 || code == 2)
        clear_below(k);
    if (code == 0 || code == 1)
        clear_above(k);
}

bool width_accepted(float width) {
    // Values within 0.001 of zero pass as 0, which absorbs rounding; 0.5 is refused, 1.0 accepted.
    return width >= -0.001f && !(width > 0.001f && width < 1.0f);
}

bool store_width(int k, float width) {
    // Support k is left out of the sum, so a corrected width for k still spreads while the others
    // are 0.
    float others = 0.0f;
    for (int m = 1; m <= m04.ns; ++m)
        if (m != k)
            others += m04.width(m);
    const bool fixed_end = m04.type(1) == kFixed || m04.type(m04.ns) == kFixed;
    if (width > 0.001f && others < 0.001f && !fixed_end) {
        for (int m = 1; m <= m04.ns; ++m)
            m04.width(m) = width;
        return true;
    }
    m04.width(k) = width;
    return false;
}

void shift_load_spans(int old_type, int new_type) {
    // Load spans count from support "A": with a new left cantilever the former span 1 becomes 0
    // (step -1), and without it 0 becomes 1 again. Equal types give step 0.
    const int step = (new_type == kCantilever ? -1 : 0) + (old_type == kCantilever ? 1 : 0);
    if (step == 0)
        return;
    // The count also carries the self-weight loads as hundreds, so it cannot serve directly as the
    // loop limit.
    for (int i = 1; i <= entered_loads(m05.count); ++i)
        m05.span(i) += step;
}

// Supports are checked in ascending order and the first fault ends the search, so within one
// support the order of the tests decides which message appears. The first three tests apply just
// when exit is above 1; the last one depends on field_exit instead.
SupportFault check_supports(int exit, int field_exit, int from) {
    for (int k = from; k <= m04.ns; ++k) {
        if (exit > 1 && m04.type(k) == kElastic && without_restraint(k))
            return {87, k, 1};
        if (exit > 1 && fixity_and_spring(k))
            return {130, k, 5};
        if (exit > 1 && m04.type(k) != kCantilever && m04.type(k) != kFixed && m04.width(k) < 0.01f &&
            m02.design == 1)
            return {114, k, 2};
        const bool moved_on = field_exit == 0 || field_exit == 1 || field_exit == 4;
        // Span k lies between supports k and k + 1, hence no test at the last support. Two
        // supports 30 cm wide take up 0.15 + 0.15 = 0.30 m, so a span of 0.30 m or less fails.
        if (k < m04.ns && moved_on && without_restraint(k) &&
            half_width(k) + half_width(k + 1) >= m03.length(k) - 0.0001f)
            return {127, k, 1, exit <= 0};
    }
    return {};
}

void Stielv(int k) {
    const int own = m04.col_code(k);
    if (own <= 0)
        return;
    // An equal code is searched for among all supports first, so it wins over a merely fitting one
    // with a lower number.
    for (int m = 1; m <= m04.ns; ++m) {
        if (m == k || m04.col_code(m) != own)
            continue;
        if (own == 1 || own == 3)
            copy_column(k, kBelow, m, kBelow);
        if (own == 2 || own == 3)
            copy_column(k, kAbove, m, kAbove);
        return;
    }
    // The key is own code times 10 plus the other's: 32 is a support with both columns finding one
    // with a column above, which then supplies both sides. The six unequal pairs of codes 1 to 3
    // are all listed, so the first support with such a code settles it. If none is found, the
    // columns of k stay as they are.
    for (int m = 1; m <= m04.ns; ++m) {
        if (m == k || m04.col_code(m) <= 0)
            continue;
        switch (10 * own + m04.col_code(m)) {
        case 32:
            copy_column(k, kAbove, m, kAbove);
            copy_column(k, kBelow, m, kAbove);
            return;
        case 31:
            copy_column(k, kBelow, m, kBelow);
            copy_column(k, kAbove, m, kBelow);
            return;
        case 23:
            copy_column(k, kAbove, m, kAbove);
            return;
        case 21:
            copy_column(k, kAbove, m, kBelow);
            return;
        case 13:
            copy_column(k, kBelow, m, kBelow);
            return;
        case 12:
            copy_column(k, kBelow, m, kAbove);
            return;
        default:
            break;
        }
    }
}

float column_spring(int k) {
    const auto stiffness = [](float h, float d1, float d2, int fix) {
        // Also keeps the division by h below away from zero.
        if (h <= 0.01f)
            return 0.0;
        // The dimension d2 enters cubed, so d1 and d2 must not be swapped. With E = 30000, d1 = d2
        // = 30, h = 3 and fix = 0 this gives 2.025e9, which the factor 1.0e-8 below turns into
        // 20.25 MNm/rad; fix = 1 raises it to about 27.0.
        return double(m02.emod) * double(d2) * double(d2) * double(d2) * double(d1) * 3.0 / double(h) / 12.0 *
               (1.0 + 0.3333 * fix);
    };
    const double below = stiffness(m04.below_h(k), m04.below_d1(k), m04.below_d2(k), m04.below_fix(k));
    const double above = stiffness(m04.above_h(k), m04.above_d1(k), m04.above_d2(k), m04.above_fix(k));
    return static_cast<float>((above + below) * 1.0e-8);
}

} // namespace qel::input
