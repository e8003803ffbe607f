// Scaled diagrams along the beam. The setup pass chooses a decimal ordinate scale that holds every
// ordinate and the caller's bounds, lays the diagram box out on the sheet and draws its frame; every
// pass then draws the curve span by span, solid, dashed or hidden by the sign of its parts.
#include "Program/Qel/output/pictures/msskfu.h"

#include "Library/Msklib/metafile/metafile.h"
#include "Program/Qel/Qel0123/m04gra.h"
#include "incl/metcom.h"
#include "incl/msskcm.h"
#include "platform/runtime/format.h"
#include "platform/runtime/text.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace qel {

namespace {

// Spans beyond this count get no entry in the list, so they add nothing to the total length, the
// span marks or the chain.
constexpr int kMaxSpanList = 15;
constexpr float kLabelPitch = 3.5f; // a text line of size 1 and a gap, in drawing units

// The caller's points: one ordinate each (curve) or one just left and one just right (load).
struct Points {
    // X and Y are views of the caller's arrays, so writing through left() or right() changes the
    // caller's data.
    std::span<const float> X;
    std::span<float> Y;
    int n = 0;
    bool load = false;

    // Points count from 1, the spans from 0. With load set, point 2 has its left ordinate in Y[2]
    // and its right one in Y[3]; for a curve left() and right() both return Y[1].
    float x(int i) const { return X[static_cast<std::size_t>(i - 1)]; }
    float &left(int i) const { return Y[static_cast<std::size_t>(load ? 2 * (i - 1) : i - 1)]; }
    float &right(int i) const { return Y[static_cast<std::size_t>(load ? 2 * (i - 1) + 1 : i - 1)]; }
    int values() const { return load ? 2 * n : n; }
};

// A flipped diagram plots the negated ordinates: the caller's data, bounds and mode are turned for
// the call and turned back on every way out.
class FlipGuard {
public:
    // Turns on construction and again on destruction. The Points object and the three references
    // must outlive the guard, because the destructor still writes through them.
    FlipGuard(const Points &p, bool on, float &upper, float &lower, int &mode)
        : p_(p), on_(on), upper_(upper), lower_(lower), mode_(mode) {
        if (on_)
            turn();
    }
    ~FlipGuard() {
        if (on_)
            turn();
    }
    // A copy would turn the data back a second time, so copying is ruled out.
    FlipGuard(const FlipGuard &) = delete;
    FlipGuard &operator=(const FlipGuard &) = delete;

private:
    // Its own inverse: upper 5 and lower -2 become 2 and -5, and a second call gives 5 and -2
    // again. Bounds that setup() writes in between are therefore also handed back in the caller's
    // sign.
    void turn() {
        for (int k = 0; k < p_.values(); ++k)
            p_.Y[static_cast<std::size_t>(k)] = -p_.Y[static_cast<std::size_t>(k)];
        const float u = upper_;
        upper_ = -lower_;
        lower_ = -u;
        // Negating swaps positive and negative parts, so magnitudes 1 and 2 change places while
        // the sign, which chooses dashed or hidden, stays: -1 becomes -2. Other magnitudes are
        // left alone.
        const int m = std::abs(mode_);
        if (m == 1 || m == 2)
            mode_ = (mode_ < 0 ? -1 : 1) * (3 - m);
    }
    const Points &p_;
    bool on_;
    float &upper_;
    float &lower_;
    int &mode_;
};

// From beam abscissa and ordinate to sheet position, in the scale set by the last Mwscal call. A
// pass without setup thus depends on an earlier setup pass.
void paper(float x, float y, float &px, float &py) {
    msk::Mwtran(x, y, px, py);
}

void text_at(float x, float y, std::string_view text, int length) {
    msk::Mmove(x, y);
    msk::Mcplot(text, length, 0, "", 0);
}

// The span lengths: the abscissa of each point that is the last or is followed by a span start.
std::vector<float> span_lengths(const Points &p) {
    std::vector<float> spans;
    // For X = 0, 5, 0, 2.9 the points before the second 0 and at the end give the list 5, 2.9.
    // Testing i == p.n first keeps x(i + 1) inside the data.
    for (int i = 1; i <= p.n; ++i)
        if ((i == p.n || p.x(i + 1) == 0) && static_cast<int>(spans.size()) < kMaxSpanList)
            spans.push_back(p.x(i));
    return spans;
}

// The diagram box on the sheet by the layout code.
struct Box {
    float left, right, bottom, top;
};

// Starts from the full box, whose left edge leaves room for label_width characters, then cuts it
// down. The halves keep 16 units between them (mid + 8 and mid - 8), the thirds 15.
Box diagram_box(int layout, int label_width, bool load) {
    const auto &mc = msk::metcom;
    Box b{label_width * 2.54f + mc.xmin + 7.5f, mc.xmax - 8.5f, mc.ymin + 15, mc.ymax - 6.048f};
    const float mid = (b.top + b.bottom) / 2;
    const float h = (b.top - b.bottom) / 3;
    switch (layout) {
    case -1:
        // Only a curve gets the shortened box; a load diagram in this layout keeps the full one.
        if (!load)
            b.bottom = (b.top + b.bottom) / 3 + 15;
        break;
    case 0:
        break;
    case 1:
        b.bottom = mid + 8;
        break;
    case 2:
        b.top = mid - 8;
        break;
    case 3:
        b.bottom = b.top - h + 10;
        break;
    case 4:
        // The top has to be set first, as the next line overwrites the bottom that both are
        // measured from.
        b.top = b.bottom + 2 * h - 5;
        b.bottom = b.bottom + h + 5;
        break;
    case 5:
        b.top = b.bottom + h - 10;
        break;
    case 6:
        b.bottom = mid + 8;
        b.top -= 3;
        break;
    case 7:
        b.top = mid - 8;
        b.top -= 3;
        break;
    default:
        if (layout > 7)
            b.top -= 3;
        break;
    }
    return b;
}

// The span marks, the span chain and the metre scales under the diagram.
void draw_spans(const std::vector<float> &spans, float total) {
    const auto &mc = msk::metcom;
    const auto &st = msskcm;
    float ox, zero_y, ex, ey;
    paper(0, 0, ox, zero_y);
    paper(total, 0, ex, ey);
    const float row = mc.ymin + 7;
    float x = ox;
    // One mark more than there are spans: s = 0 is the beam's start, each later s the end of span
    // s - 1.
    for (std::size_t s = 0; s <= spans.size(); ++s) {
        if (s > 0)
            x += st.sx * spans[s - 1];
        for (float y : {zero_y, row}) {
            msk::Mmove(x, y + 2.5f);
            msk::Mplot(x, y - 2.5f);
        }
    }
    msk::Mstift(1);
    // The chain takes lengths in sheet units; the factor 1 / st.sx passed with them leads back to
    // the beam's own lengths for the figures.
    std::vector<float> chain;
    for (float l : spans)
        chain.push_back(l * st.sx);
    msk::Mmasli(chain, static_cast<int>(chain.size()), ox, row, 0, 1 / st.sx, 1, 1, 0);

    float start = ox, previous_unit = 0;
    for (float length : spans) {
        // The length is cut to whole metres before the comparison: 2.9 counts as 2 and gets
        // half-metre steps, int(2.9 / 0.5) = 5 of them, while a span of 5 gets five steps of 1.
        const float u = static_cast<int>(length) < 3 ? 0.5f : 1.0f;
        const int m = static_cast<int>(length / u);
        // A new scale bar is drawn only where the unit differs from that of the span before;
        // previous_unit starts at 0, so the first span gets one. The relative strokes draw an end
        // line, the bar, an arrowhead returning to its tip and the second end line.
        if (u != previous_unit) {
            msk::Mmove(start, row - 4);
            msk::Miplot(0, -3);
            msk::Mimove(0, 1.5f);
            msk::Miplot(st.sx * u, 0);
            msk::Miplot(-2, 1);
            msk::Miplot(0, -2);
            msk::Miplot(2, 1);
            msk::Mimove(0, 1.5f);
            msk::Miplot(0, -3);
            msk::Mimove(2, 0);
            const std::string unit = plat::fmt_f(u, 4, 2, true) + "m";
            msk::Mcplot(unit, 5, 0, "", 0);
        }
        previous_unit = u;
        for (float y : {row, zero_y}) {
            msk::Mmove(start + st.sx * u, y - 1.5f);
            // The ticks are drawn alternately up and down, so the pen only moves sideways between
            // them. Starting 1.5 below the row centres every tick on it.
            for (int j = 1; j <= m; ++j) {
                msk::Miplot(0, j % 2 == 1 ? 3.0f : -3.0f);
                if (j < m)
                    msk::Mimove(st.sx * u, 0);
            }
        }
        start += st.sx * length;
    }
}

// The ordinate labels, the caption and the ordinate axes left and right of the diagram.
void draw_ordinates(const Box &box, float lower, float total, bool flip, bool absolute,
                    std::string_view caption, int caption_length) {
    const auto &mc = msk::metcom;
    const auto &st = msskcm;
    // Labels closer than a text line would be written over each other: then only every m-th one
    // is written, zero always among them; every tick is still drawn.
    const int below = static_cast<int>(std::lround(-lower / st.tick));
    int every = 1;
    // With steps of 1.2 units the loop passes 1.2 and 2.4 and stops at 3.6, so every third label
    // is written. The limit st.ticks ends it for very small steps.
    while (static_cast<float>(every) * st.sy * st.tick < kLabelPitch && every < st.ticks)
        ++every;
    for (int i = 0; i <= st.ticks; ++i) {
        // Counting from the zero label keeps zero among those written. A negative difference works
        // as well, since its remainder is 0 exactly for multiples of every.
        if ((i - below) % every != 0)
            continue;
        float v = lower + static_cast<float>(i) * st.tick;
        // The axis was laid out for the negated ordinates, so the label is negated back to the
        // caller's sign.
        if (flip)
            v = -v;
        if (absolute)
            v = std::fabs(v);
        // The second character of the format tells the kinds apart: "(I6)" needs a rounded integer
        // argument, "(F6.2)" the real value.
        const std::string text = st.label_format.front() == '(' && st.label_format[1] == 'I'
                                     ? plat::fmt_line(st.label_format, {static_cast<long long>(msk::nint(v))})
                                     : plat::fmt_line(st.label_format, {v});
        text_at(mc.xmin, box.bottom + static_cast<float>(i) * st.sy * st.tick - 1.27f, text, st.label_width);
    }
    text_at(mc.xmin, box.bottom - 6.54f, caption, caption_length);

    float ox, oy, ex, ey;
    paper(0, 0, ox, oy);
    paper(total, 0, ex, ey);
    const float step = st.sy * st.tick;
    // The axis line is drawn upward and leaves the pen at the top, so the left ticks run down. The
    // right side has ticks only, from the bottom up.
    msk::Mmove(ox - 5, box.bottom);
    msk::Miplot(0, static_cast<float>(st.ticks) * step);
    msk::Mimove(-1.5f, 0);
    for (int i = 0; i <= st.ticks; ++i) {
        msk::Miplot(i % 2 == 0 ? 3.0f : -3.0f, 0);
        if (i < st.ticks)
            msk::Mimove(0, -step);
    }
    msk::Mmove(ex + 3.5f, box.bottom);
    for (int i = 0; i <= st.ticks; ++i) {
        msk::Miplot(i % 2 == 0 ? 3.0f : -3.0f, 0);
        if (i < st.ticks)
            msk::Mimove(0, step);
    }
}

// The steps depend on each other: the scale gives the bounds, the bounds the label width, the
// width the left edge of the box, and the box the sheet scale that all the drawing uses. The
// bounds and the scale stay in upper, lower and msskcm for the caller and for later passes.
void setup(const Points &p, std::string_view title, int title_length, std::string_view caption,
           int caption_length, float &upper, float &lower, int layout, bool flip, bool absolute) {
    const auto &mc = msk::metcom;
    auto &st = msskcm;
    const auto spans = span_lengths(p);
    float total = 0;
    for (float l : spans)
        total += l;
    // A beam without length, such as a single point at 0, would give the abscissa an empty range;
    // it is drawn as if 1 long.
    if (!(total > 0))
        total = 1;

    // Starting from the caller's bounds means they can only be widened by the ordinates, never
    // narrowed.
    float ymin = lower, ymax = upper;
    for (int i = 1; i <= p.n; ++i)
        for (float v : {p.left(i), p.right(i)}) {
            ymin = std::min(ymin, v);
            ymax = std::max(ymax, v);
        }
    const DiagramScale scale = diagram_scale(ymax - ymin);
    // The step is a twentieth of the scale, coarser where the box is smaller: for S = 10 it is 0.5
    // in layout 0, 1 in layouts 1 to 5 and 2 above. Layout -1 takes 0.5 for a curve but 1 for a
    // load.
    float T = scale.S / 20;
    if (p.load ? layout != 0 : layout > 0)
        T = scale.S / 10;
    if (layout > 5)
        T = scale.S / 5;
    // Whole steps below and above zero, counted rather than summed so that no rounding adds one.
    int below = 0, above = 0;
    // For ordinates from -2.2 to 5.1 and T = 0.5 this counts 5 steps below and 11 above, so the
    // axis runs from -2.5 to 5.5 with 16 steps. Both counts start at 0, so zero is always on the
    // axis.
    while (ymin < -static_cast<float>(below) * T && below < 1000)
        ++below;
    while (ymax > static_cast<float>(above) * T && above < 1000)
        ++above;
    lower = -static_cast<float>(below) * T;
    upper = static_cast<float>(above) * T;
    st.tick = T;
    st.ticks = below + above;

    const LabelFormat format = label_format(scale, lower, upper, absolute);
    st.label_format = format.text;
    st.label_width = format.width;

    Box box = diagram_box(layout, format.width, p.load);
    msk::Mstift(2);
    msk::Mcsize(1.2f, 1.2f, 0);
    text_at(mc.xmin, box.top + 3, title, title_length);
    // Done after the title is written, so the title keeps its height over the uncut box while the
    // diagram gets the lower 70 percent: a box from 100 to 200 then ends at 170.
    if (layout == 6 || layout == 7)
        box.top = box.bottom + 0.7f * (box.top - box.bottom);

    msk::Mwscal(0, total, lower, upper, box.left, box.right, box.bottom, box.top, 1);
    // Read after Mwscal, so that they belong to the box just set; the drawing helpers and later
    // curve passes take their scale from here.
    st.sx = mc.scale_x;
    st.sy = mc.scale_y;
    const float frame[8] = {0, total, lower, upper, box.left, box.right, box.bottom, box.top};
    for (int k = 1; k <= 8; ++k)
        st.frame(k) = frame[k - 1];

    msk::Mcsize(1, 1, 0);
    msk::Mstift(4);
    msk::Mltype(1);
    float ax, ay, bx, by;
    paper(total, 0, ax, ay);
    paper(0, 0, bx, by);
    msk::Mmove(ax, ay);
    msk::Mplot(bx, by);
    draw_spans(spans, total);
    draw_ordinates(box, lower, total, flip, absolute, caption, caption_length);
}

// Draws from the pen to (x, y) solid, dashed or not at all.
enum class Stroke { hidden, solid, dashed };

// A hidden stroke still moves the pen, because the next stroke begins wherever this one ended.
// Line type 1 is restored after each drawn stroke, so other drawing can count on solid lines.
void stroke_to(float x, float y, Stroke s) {
    float px, py;
    paper(x, y, px, py);
    if (s == Stroke::hidden) {
        msk::Mmove(px, py);
        return;
    }
    msk::Mltype(s == Stroke::dashed ? 2 : 1);
    msk::Mplot(px, py);
    msk::Mltype(1);
}

// A sign of 0 is neither positive nor negative and so is never solid for magnitudes 1 and 2: it
// comes out dashed for mode < 0 and hidden for mode > 0.
Stroke by_sign(int mode, float sign) {
    if (mode == 0)
        return Stroke::solid;
    const int m = std::abs(mode);
    if ((m == 1 && sign > 0) || (m == 2 && sign < 0))
        return Stroke::solid;
    return mode < 0 ? Stroke::dashed : Stroke::hidden;
}

// A segment of the curve: split where it crosses zero, each half by its own sign.
void segment(float x1, float y1, float x2, float y2, int mode) {
    if (mode == 0) {
        stroke_to(x2, y2, Stroke::solid);
        return;
    }
    const int m = std::abs(mode);
    // No change of sign, though one end may lie on the axis. Either end can then decide: from 0 to
    // 3 counts as positive in mode 1, while 0 to 0 has no sign.
    if (y1 * y2 >= 0) {
        const float sign = (m == 1 && (y1 > 0 || y2 > 0))   ? 1.0f
                           : (m == 2 && (y1 < 0 || y2 < 0)) ? -1.0f
                                                            : 0.0f;
        stroke_to(x2, y2, by_sign(mode, sign));
        return;
    }
    // The zero crossing by linear interpolation: from (0, 4) to (4, -4) it is 0 - 4 * 4 / -8 = 2.
    // For ordinates almost equal the midpoint avoids dividing by a tiny difference.
    const float x0 = std::fabs(y2 - y1) > 0.0001f ? x1 - y1 * (x2 - x1) / (y2 - y1) : (x1 + x2) / 2;
    const bool both_solid = m != 1 && m != 2;
    stroke_to(x0, 0, both_solid ? Stroke::solid : by_sign(mode, y1));
    stroke_to(x2, y2, both_solid ? Stroke::solid : by_sign(mode, y2));
}

// Points at practically the same abscissa get a huge fixed slope instead of a division by nearly
// zero; against any ordinary slope it counts as a kink.
float slope(float xa, float ya, float xb, float yb) {
    return std::fabs(xb - xa) <= 0.001f ? 1.0e38f : (yb - ya) / (xb - xa);
}

// A load value beside a vertex: written once while it stays the same, at an offset from the pen,
// which comes back to where it was.
void load_value(float value, float dx, float dy, float &last_written) {
    // Values that would show as about 0.00 in two decimals are left out, as are those within the
    // same tolerance of the last one written. Written as negated comparisons, both tests also skip
    // a NaN.
    if (!(std::fabs(value) > 0.0049f) || !(std::fabs(value - last_written) > 0.0049f))
        return;
    plat::Text<10> text(plat::fmt_line("(f7.2)", {value}));
    int count = 0;
    Wstrwr(text, count);
    msk::Mcsize(1, 1, 0);
    msk::Mimove(dx, dy);
    msk::Mstift(1);
    msk::Mcplot(text.view(), count, 0, "", 0);
    msk::Mstift(4);
    msk::Mimove(-dx, -dy);
    last_written = value;
}

// caller_left and caller_right are the ordinates from before any flip: the curve is drawn from p,
// but the written load values keep the caller's sign.
void curve(const Points &p, int mode, bool ordinate_lines, const std::vector<float> &caller_left,
           const std::vector<float> &caller_right) {
    const auto &st = msskcm;
    float px, py;
    paper(0, 0, px, py);
    // Pen and line type are set again because draw_spans() switches to pen 1 during a setup pass.
    msk::Mstift(4);
    msk::Mltype(1);
    msk::Mmove(px, py);
    // last_written starts far outside any usual load, so the first value that counts is written.
    float offset = 0, prev_x = 0, prev_y = 0, last_written = 1.0e10f, prev_value = 0;
    auto axis_point = [&](float x, float &ax, float &ay) { paper(x, 0, ax, ay); };

    // One round beyond the last point, so that the last span is closed by the same branch as the
    // others.
    for (int i = 1; i <= p.n + 1; ++i) {
        if ((i > 1 && i <= p.n && p.x(i) == 0) || i == p.n + 1) {
            // With X = 0, 5, 0, 2.9 the third point raises offset to 5, so the last one is drawn
            // at 7.9. The curve drops to the axis at the old span's end, and prev_y = 0 makes the
            // new span rise from there.
            offset += p.x(i - 1);
            stroke_to(prev_x, 0, by_sign(mode, prev_y));
            prev_y = 0;
            if (i == p.n + 1)
                break;
        }
        const float x = p.x(i) + offset;
        const bool last = i == p.n;
        for (int side = 0; side < (p.load ? 2 : 1); ++side) {
            const float y = side == 0 ? p.left(i) : p.right(i);
            const float value = side == 0 ? caller_left[static_cast<std::size_t>(i - 1)]
                                          : caller_right[static_cast<std::size_t>(i - 1)];
            // Without a jump the right ordinate coincides with the left one, and there is nothing
            // more to draw or write at this point.
            if (side == 1 && std::fabs(x - prev_x) <= 0.001f && std::fabs(y - prev_y) <= 0.001f)
                continue;
            segment(prev_x, prev_y, x, y, mode);
            bool on_axis = false;
            // Only points inside a span qualify: its first and last points already have a line to
            // the axis from the opening and closing strokes. The test i < p.n also keeps x(i + 1)
            // within range.
            if (ordinate_lines && side == 0 && i > 1 && i < p.n && p.x(i) != 0 && p.x(i + 1) != 0) {
                const float before = slope(p.x(i - 1), p.right(i - 1), p.x(i), y);
                const float after = slope(p.x(i), y, p.x(i + 1), p.left(i + 1));
                if (std::fabs(before - after) > 0.001f ||
                    (p.load && std::fabs(p.left(i) - p.right(i)) > 0.001f)) {
                    float ax, ay;
                    axis_point(x, ax, ay);
                    // The pen stands on the vertex even after a hidden segment, so the ordinate
                    // line starts there and is solid whatever the mode.
                    msk::Mplot(ax, ay);
                    on_axis = true;
                }
            }
            if (p.load) {
                // Values stand above the vertex, measured from the zero axis under it; at the
                // beam's end left of the last vertex.
                float vx, vy, ax, ay;
                paper(x, y, vx, vy);
                axis_point(x, ax, ay);
                // The offsets handed to load_value() are measured from the axis point, so the pen
                // must be there first; after an ordinate line it already is.
                if (!on_axis)
                    msk::Mmove(ax, ay);
                if (last) {
                    load_value(prev_value, -9 + vx - ax, 2.54f + vy - ay, last_written);
                    load_value(value, -9 + vx - ax, 2.54f + vy - ay, last_written);
                } else {
                    load_value(prev_value, 4, st.sy * y + 1, last_written);
                    load_value(value, 6, st.sy * y + 1, last_written);
                }
                // The next segment draws from the pen, so it has to go back to the vertex.
                msk::Mmove(vx, vy);
            } else if (on_axis) {
                float vx, vy;
                paper(x, y, vx, vy);
                msk::Mmove(vx, vy);
            }
            prev_value = value;
            prev_x = x;
            prev_y = y;
        }
    }
}

void diagram(const Points &p, std::string_view title, int title_length, std::string_view caption,
             int caption_length, float &upper, float &lower, int &mode, int pass, int layout, int flip,
             int absolute, int ordinate_lines) {
    if (p.n < 1)
        return;
    // Copied before the guard negates Y, since curve() needs the caller's own values for the load
    // labels.
    std::vector<float> left, right;
    for (int i = 1; i <= p.n; ++i) {
        left.push_back(p.left(i));
        right.push_back(p.right(i));
    }
    // Must stand before setup() and curve(), which both work on the turned data; it turns
    // everything back when the function returns.
    FlipGuard guard(p, flip != 0, upper, lower, mode);
    if (pass == 0)
        setup(p, title, title_length, caption, caption_length, upper, lower, layout, flip != 0,
              absolute != 0);
    curve(p, mode, ordinate_lines != 0, left, right);
}

} // namespace

DiagramScale diagram_scale(float R) {
    if (!(R > 0) || !std::isfinite(R))
        R = 1;
    DiagramScale s;
    double S = 10;
    int E = 0;
    // Finds the power of ten with S / 10 <= R <= S: 450 takes S to 1000 with E = 2, and 0.03 takes
    // it to 0.1 with E = -2. The count limits the search should rounding keep the condition from
    // holding.
    for (int guard = 0; guard < 80 && !(S / 10 <= R && R <= S); ++guard) {
        while (S < R)
            S *= 10, ++E;
        while (R < S / 10)
            S /= 10, --E;
    }
    // 450 fits in 500 and is not below 200, so S is 500; 1.8 goes from 10 to 5 and, being below 2,
    // on to 2. E stays that of the full power of ten, which label_format() relies on.
    if (R <= S / 2) {
        S /= 2;
        if (R < 0.4 * S)
            S *= 0.4;
    }
    s.S = static_cast<float>(S);
    s.E = E;
    return s;
}

LabelFormat label_format(const DiagramScale &scale, float lower, float upper, bool absolute) {
    LabelFormat f;
    // Smaller scales need more decimals: E = 0 gives 2, E = -2 gives 4, and from E = 2 on there
    // are none and integers are used.
    int W = std::abs(scale.E) + 5;
    int D = 2 - scale.E;
    // Scales of 20 and 50 get a second decimal, and a column for it; 100 also has E = 1 but keeps
    // one.
    if (scale.E == 1 && scale.S < 99) {
        ++W;
        ++D;
    }
    // Labels without sign need no column for the minus.
    if (absolute)
        --W;
    W = std::max(W, 6);
    const bool integers = D < 1;
    if (integers)
        W = std::max(6, W - 2);
    auto text = [&](int w) {
        return integers ? "(I" + std::to_string(w) + ")"
                        : "(F" + std::to_string(w) + "." + std::to_string(D) + ")";
    };
    if (W > 6) {
        float largest = std::max(std::fabs(lower), std::fabs(upper));
        // Signed labels are measured with a minus in front, the widest case. For -45 the format
        // (F7.2) gives " -45.00", whose one blank cuts the width to 6.
        if (!absolute)
            largest = -largest;
        const std::string shown = integers
                                      ? plat::fmt_line(text(W), {static_cast<long long>(msk::nint(largest))})
                                      : plat::fmt_line(text(W), {largest});
        int blanks = 0;
        // At most W - 6 blanks are taken off, so the width never falls below 6.
        while (blanks < W - 6 && shown[static_cast<std::size_t>(blanks)] == ' ')
            ++blanks;
        W -= blanks;
    }
    f.width = W;
    f.decimals = integers ? 0 : D;
    f.text = text(W);
    return f;
}

void Msskfu(std::span<const float> X, std::span<float> Y, int n, std::string_view title, int title_length,
            std::string_view caption, int caption_length, float &upper, float &lower, int &mode, int pass,
            int layout, int flip, int absolute, int ordinate_lines) {
    // n is cut to what both arrays hold, so a count too large cannot read past them.
    n = std::min({n, static_cast<int>(X.size()), static_cast<int>(Y.size())});
    const Points p{X, Y, n, false};
    diagram(p, title, title_length, caption, caption_length, upper, lower, mode, pass, layout, flip, absolute,
            ordinate_lines);
}

void Msskli(std::span<const float> X, std::span<float> Y, int n, std::string_view title, int title_length,
            std::string_view caption, int caption_length, float &upper, float &lower, int &mode, int pass,
            int layout, int flip, int absolute, int ordinate_lines) {
    // A load diagram needs two ordinates per point, so Y covers only half as many points as it has
    // values.
    n = std::min({n, static_cast<int>(X.size()), static_cast<int>(Y.size() / 2)});
    const Points p{X, Y, n, true};
    diagram(p, title, title_length, caption, caption_length, upper, lower, mode, pass, layout, flip, absolute,
            ordinate_lines);
}

} // namespace qel
