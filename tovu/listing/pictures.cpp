// The pictures of the input echo and of a stage: the plan of a pile wall, the section through
// wall and soil, the load pictures, the system sketch, the section of a stage and the depth drawing
// of the slip-surface check. Each starts with the standard opening: record mode, the plot area
// cleared, its world window, title and scale bar.
#include "tovu/listing/drawing.h"

#include "incl/aushub.h"
#include "incl/berme.h"
#include "incl/const.h"
#include "incl/eindat.h"
#include "incl/gracom.h"
#include "incl/grube.h"
#include "incl/rech1.h"
#include "incl/tiefan.h"
#include "incl/tovucm.h"
#include "incl/wasser.h"
#include "korlib5w/graphics.h"
#include "korlib5w/texts.h"
#include "korlib5w/windows.h"
#include "platform/runtime/format.h"
#include "platform/runtime/text.h"
#include "tovu/earthpressure/pressure.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace tovu {

namespace {

constexpr std::int32_t kStageText = 1289; // "Bauphase"

std::int32_t colour(int k) {
    return kor::gracom.colours(k);
}

// The standard opening of drawing KIND with TITLE, followed by TAIL when there is one; Y_START is
// the start value of negative kinds.
void open_drawing(std::int32_t kind, std::int32_t title, float y_start = -1.0e11f,
                  std::string_view tail = {}) {
    kor::gracom.plot_switch = kor::kRecording;
    kor::Winclr(5, 0);
    float xmin = 1.0e11f, xmax = -1.0e11f, ymin = 1.0e11f, ymax = y_start;
    Werber(kind, xmin, xmax, ymin, ymax);
    kor::Grascl(xmin, xmax, ymin, ymax);
    if (tail.empty())
        kor::Gratxi(kor::Grapix(10), kor::Grapiy(15), 0, 0, 1, title, colour(1), 1, 1);
    else
        kor::Gratxt(kor::Grapix(10), kor::Grapiy(15), 0, 0, 1, kor::holtxt_string(title) + std::string(tail),
                    colour(1), 1, 1);
    const float width = xmax - xmin;
    kor::Grablk(10, 5, width, width, 674, 675, colour(1));
}

void dimension(std::int32_t type, float x1, float y1, float x2, float y2, float at, float value,
               std::int32_t pen) {
    kor::Graktx(type, x1, y1, x2, y2, at, plat::fmt_line("(F5.2)", {value}), pen);
}

// A circle of radius R about (X, Y) as 36 chords of 10 degrees, starting at 5 degrees.
void chord_circle(float x, float y, float r, std::int32_t pen) {
    constexpr float step = 3.14159265f / 18;
    float a = step / 2;
    kor::Gramov(x + r * std::cos(a), y + r * std::sin(a));
    for (int k = 1; k <= 36; ++k) {
        a += step;
        kor::Graplt(x + r * std::cos(a), y + r * std::sin(a), pen);
    }
}

float section_shift() {
    const kor::Gracom &g = kor::gracom;
    const float h0 = eindat.EKEP(10) == 1 ? eindat.EREP(5) : 0.0f;
    return std::max({h0, (g.wy2 - g.wy1) / 10, -eindat.EHOK});
}

float height() {
    return kor::gracom.wy2 - kor::gracom.wy1;
}

std::string label(std::string_view format, float value) {
    return plat::fmt_line(format, {value});
}

// A character of the drawings' texts as the picture shows it, in world units: about a hundredth
// of the window's width (the pixel cells of the screen are wider).
float char_width() {
    return (kor::gracom.wx2 - kor::gracom.wx1) / 100;
}

// Where a dimension of an open end stops: above the scale bar and its two texts at the window's
// bottom edge.
float above_scale_bar() {
    const kor::Gracom &g = kor::gracom;
    const float band = g.ph > 0 ? static_cast<float>(kor::Grapiy(40)) / static_cast<float>(g.ph) : 0.125f;
    return g.wy1 + std::max(band, 0.05f) * height();
}

// The base line of a vertical dimension's text at AT, moved off the line of a level at LEVEL that
// would strike it through: below the level while that stays above the dimension's end END, else
// above it.
float clear_of_level(float at, float level, float end) {
    const float text_height = height() / 50;
    if (at > level + text_height / 2 || at + text_height < level - text_height / 2)
        return at;
    const float below = level - 2 * text_height;
    return below > end ? below : level + text_height / 2;
}

// A dimension of a length that is not 0; a length of 0 has nothing to show.
void length_dimension(std::int32_t type, float x1, float y1, float x2, float y2, float at, float length,
                      std::int32_t pen) {
    if (std::fabs(length) >= 0.005f)
        kor::Graktx(type, x1, y1, x2, y2, at, label("(F6.2)", length), pen);
}

// The soil layers of SIDES sides: boundaries, the name of each layer, and the
// thickness dimensions (none in MODE 2). TOP2 is the depth where side 2's table starts, GROUND2
// the depth of the ground in front: what lies above it is dug away and not drawn.
void Ppschi(std::int32_t kind, float xend, float shift, int sides, int mode, float top2 = 0,
            float ground2 = -1e30f) {
    const kor::Gracom &g = kor::gracom;
    const float u = width_unit(), zspeg = berme.ZSPEG, h = height();
    const float a1 = eindat.EREP(3), a2 = eindat.EREP(4);
    for (int side = 1; side <= sides; ++side) {
        const int n = eindat.ENSCH(side);
        const float line_end = side == 1 ? xend : g.wx1 + u;
        float depth = side == 1 ? zspeg : top2;
        float last_name = 1e30f, last_dim = 1e30f;
        for (int i = 1; i <= n; ++i) {
            float top = depth;
            depth += eindat.ESCH(esch::thickness)(i, side);
            const bool last = i == n;
            if (side == 2) {
                if (!last && depth <= ground2 + 0.001f)
                    continue;
                top = std::max(top, ground2);
            }
            const float y_top = Ppykor(zspeg, top, shift), y_bot = Ppykor(zspeg, depth, shift);
            if (!last && y_bot > g.wy1) {
                float x0 = side == 1 ? 0.0f : -0.125f;
                if (side == 1 && depth < zspeg - 0.001f && zspeg != 0)
                    x0 = a1 + depth * (a2 - a1) / zspeg;
                kor::Gramov(x0, y_bot);
                kor::Graplt(line_end, y_bot, colour(5));
            }
            // the layer name in the middle of what the window shows of the layer
            float y_name = (y_top + y_bot) / 2 - h / 80;
            if (y_top > g.wy2)
                y_name = (g.wy1 + h / 20 + y_bot) / 2;
            if (n == 1 || last)
                y_name = (std::min(y_top, g.wy2) + g.wy1) / 2;
            // the thickness dimension: behind the wall at three quarters of the width, in front at
            // the window's left edge
            float x_dim = side == 1 ? 0.75f * g.wx2 - u : g.wx1 + char_width();
            if (side == 1 && std::fabs(x_dim - a1) < 2 * u)
                x_dim = a1;
            else if (side == 1 && std::fabs(x_dim - a2) < 2 * u)
                x_dim = a2;
            // the name beside the dimension, clear of its line and its text (seven characters);
            // behind the wall a name too long for the room after it stands before the line
            const std::string_view name = plat::trim(eindat.ESNAM(i, side).view());
            const float cw = char_width(), name_width = cw * static_cast<float>(name.size());
            float x_name = mode == 2 ? (side == 1 ? 2 * g.wx2 / 3 : g.wx1 + 3 * u) : x_dim + 8 * cw;
            if (side == 1 && x_name + name_width > g.wx2 - cw)
                x_name = mode == 2 ? g.wx2 - cw - name_width : x_dim - cw - name_width;
            if (std::fabs(y_name - last_name) >= h / 40 && y_name > g.wy1 && y_name < g.wy2) {
                kor::Gratxt(0, 0, x_name, y_name, 2, name, colour(2), 1, 1);
                last_name = y_name;
            }
            if (mode == 2)
                continue;
            const std::string text = label("(F6.2)", depth - top);
            if (last || y_bot <= g.wy1) {
                // an open end: down to above the scale bar (a layer that starts lower: near the
                // window's bottom) with the thickness beside it
                const float stop = above_scale_bar(), end = y_top > stop + h / 10 ? stop : g.wy1 + h / 20;
                kor::Graktx(3, x_dim, y_top, x_dim, end, x_dim, text, colour(4));
                break;
            }
            if (std::fabs((y_top + y_bot) / 2 - last_dim) >= h / 40) {
                kor::Graktx(3, x_dim, y_top, x_dim, y_bot, x_dim, text, colour(4));
                last_dim = (y_top + y_bot) / 2;
            }
        }
    }
    if (kind == 11 && eindat.EKEP(10) == 1) {
        const float y0 = Ppykor(zspeg, 0, shift), h0 = eindat.EREP(5);
        length_dimension(2, 0, y0 + 3 * u, a1, y0 + 3 * u, y0 + 3 * u, a1, colour(4));
        const float y2 = std::max(y0 + 6 * u, Ppykor(zspeg, zspeg, shift) + u);
        length_dimension(2, 0, y2, a2, y2, y2, a2, colour(4));
        const float x = h0 < 0 ? (0.75f * g.wx1 - u) / 2 : 0.75f * g.wx1 - u;
        length_dimension(3, x, h0 < 0 ? y0 + h0 : y0, x, h0 < 0 ? y0 : y0 + h0, x, std::fabs(h0), colour(4));
    }
}

// Level dimensions at x = WXMIN / 2 from D0 down the sorted LEVELS, at most COUNT of them.
void level_dimensions(std::vector<float> levels, float d0, int count, float shift) {
    std::sort(levels.begin(), levels.end());
    const float x = kor::gracom.wx1 / 2;
    for (float z : levels) {
        if (count-- <= 0)
            break;
        if (z <= d0 + 0.001f)
            continue;
        kor::Graktx(3, x, Ppykor(berme.ZSPEG, d0, shift), x, Ppykor(berme.ZSPEG, z, shift), x,
                    label("(F7.2)", z - d0), colour(4));
        d0 = z;
    }
}

float arrow_unit() {
    const kor::Gracom &g = kor::gracom;
    const float u = (g.wx2 - g.wx1) / 60;
    const float six = kor::Grafix(6) - kor::Grafix(0);
    return kor::Grafnx(u) - kor::Grafnx(0) > 6 ? six : u;
}

void Ppelas(float xend, float shift) {
    float qmax = 0;
    const int n = std::min(eindat.ENLA, kMaxSurcharges);
    for (int i = 1; i <= n; ++i)
        qmax = std::max(qmax, std::fabs(eindat.ELAQ(i)));
    const float f = height() / 5 / (qmax == 0 ? 1 : qmax), u = arrow_unit();
    std::vector<float> levels;
    for (int i = 1; i <= n; ++i) {
        const float y = Ppykor(berme.ZSPEG, eindat.ELAZ(i), shift), q = eindat.ELAQ(i);
        const int type = eindat.ELAART(i);
        const float x2 = type == 1 ? xend : eindat.ELAXE(i);
        if (type > 5)
            kor::Gralas(1, eindat.ELAXA(i), y, eindat.ELAXA(i), y, q, q, 0, u, f, colour(7));
        else
            kor::Gralas(1, eindat.ELAXA(i), y, x2, y, q, q, 0, u, f, colour(7));
        levels.push_back(eindat.ELAZ(i));
    }
    level_dimensions(levels, berme.DH(1) != 0 ? -berme.DH(1) : 0, 10, shift);
}

void Ppwlas(float shift) {
    const int n = std::min(eindat.ENLW, kMaxWallLoads);
    float qmax = 0;
    for (int i = 1; i <= n; ++i)
        qmax = std::max(
            {qmax, std::fabs(eindat.ELWQ(i)), std::fabs(eindat.ELWHA(i)), std::fabs(eindat.ELWHE(i))});
    const float f = height() / 5 / (qmax == 0 ? 1 : qmax), u = arrow_unit();
    std::vector<float> levels;
    for (int i = 1; i <= n; ++i) {
        const float y1 = Ppykor(berme.ZSPEG, eindat.ELWZA(i), shift);
        const float y2 = Ppykor(berme.ZSPEG, eindat.ELWZE(i), shift);
        const int type = eindat.ELWART(i);
        if (type == 1) {
            kor::Gralas(2, 0, y2, 0, y1, eindat.ELWHE(i), eindat.ELWHA(i), 0, u, f, colour(7));
            levels.push_back(eindat.ELWZE(i));
        } else {
            const int arrow = type == 2 ? 2 : type == 3 ? 1 : 5;
            kor::Gralas(arrow, 0, y1, 0, y1, eindat.ELWQ(i), eindat.ELWQ(i), 0, u, f, colour(7));
        }
        levels.push_back(eindat.ELWZA(i));
    }
    level_dimensions(levels, 0, 20, shift);
}

// One support at level Z: waling, anchor with its plate and end part, or strut. U is the unit of
// the symbols; DIMENSIONED supports get their waling width and end part dimensioned.
void support_symbol(int i, float x_wall, float u, float shift, bool dimensioned) {
    const kor::Gracom &g = kor::gracom;
    const float y = Ppykor(berme.ZSPEG, eindat.EALZ(i), shift);
    const float xw = x_wall - eindat.EALN(i) / 100;
    kor::Gramov(x_wall, y);
    kor::Graplt(xw, y, colour(7));
    if (dimensioned && eindat.EALN(i) > 0)
        kor::Graktx(1, xw, y - 3 * u, x_wall, y - 3 * u, y - 3 * u,
                    plat::fmt_line("(F5.2,'cm')", {eindat.EALN(i)}), colour(4));
    if (eindat.EALK(i) == 2) {
        if (eindat.EALX(i) > 0) {
            kor::Gramov(xw, y + u);
            kor::Graplt(xw, y - u, colour(7));
            kor::Gramov(xw, y);
            kor::Graplt(xw - (g.wx2 - g.wx1) / 6, y, colour(7));
        } else {
            kor::Gracrc(xw - u, y, u, colour(7), colour(7), 0);
            kor::Gramov(xw - 2 * u, y + 2 * u);
            kor::Graplt(xw - 2 * u, y - 2 * u, colour(7));
        }
        return;
    }
    // the anchor runs down into the retained soil, behind the wall, along its inclination: its
    // minimum length when the input gives one, else the strut's drawing length (the length it needs
    // is found by the slip-surface check, whose own drawing shows it)
    const float a = eindat.EALS(i) * 3.14159265f / 180;
    const float len = eindat.EALV(i) > 0 ? eindat.EALV(i) : (g.wx2 - g.wx1) / 6;
    const float xe = x_wall + std::cos(a) * len, ye = y - std::sin(a) * len;
    kor::Gramov(x_wall, y);
    kor::Graplt(xe, ye, colour(7));
    for (float side : {-0.5f, 0.5f}) {
        const float ox = -std::sin(a) * u * side, oy = -std::cos(a) * u * side;
        kor::Gramov(xe - 2 * u * std::cos(a) + ox, ye + 2 * u * std::sin(a) + oy);
        kor::Graplt(xe + 2 * u * std::cos(a) + ox, ye - 2 * u * std::sin(a) + oy, colour(7));
    }
    const float end = eindat.EALD(i);
    if (end > 0) {
        kor::Gramov(xe, ye);
        kor::Graplt(xe, ye - end, colour(4));
        if (dimensioned)
            kor::Graktx(3, xe + 8 * u, ye, xe + 8 * u, ye - end, xe + 8 * u, label("(F5.2)", end), colour(4));
    }
}

void Ppaufl(std::int32_t which, float shift) {
    const kor::Gracom &g = kor::gracom;
    const float u = (g.wx2 - g.wx1) / 160;
    float previous = eindat.EHOK;
    for (int i = 1; i <= std::min(eindat.ENAL, kMaxSupports); ++i) {
        const bool selected = which == 11 || which == i;
        support_symbol(i, -u, u, shift, selected);
        if (!selected)
            continue;
        const float x = which == 11 ? -(g.wx2 - g.wx1) / 10 : -10 * u;
        const float z = eindat.EALZ(i);
        kor::Graktx(3, x, Ppykor(berme.ZSPEG, previous, shift), x, Ppykor(berme.ZSPEG, z, shift), x,
                    label("(F5.2)", std::fabs(z - previous)), colour(4));
        previous = z;
    }
}

float four_pixels() {
    return kor::Grafix(4) - kor::Grafix(0);
}

// The wall of a stage with its foot: FOOT 1 to 4 (negative: the depth drawing, down to TOE); a
// TOE of 0 is not known.
void Ppwndt(std::int32_t kind, int foot, float toe, float shift) {
    const kor::Gracom &g = kor::gracom;
    const float u = four_pixels(), zspeg = berme.ZSPEG;
    const float y_head = Ppykor(zspeg, eindat.EHOK, shift);
    kor::Gramov(-0.125f, y_head);
    kor::Graplt(0, y_head, colour(3));
    float y_foot = 0;
    // a toe given by the stage, or computed by it (the stage's pictures are drawn after its
    // calculation); only an unknown one is drawn open to the frame
    if (foot < 0 || toe > 0) {
        y_foot = Ppykor(zspeg, toe, shift);
        for (float x : {0.0f, -0.125f}) {
            kor::Gramov(x, y_head);
            kor::Graplt(x, y_foot, colour(3));
        }
        kor::Graplt(0, y_foot, colour(3));
        const float x = kind == 14 ? -24 * u : g.wx1 / 4 - u;
        kor::Graktx(kind == 14 ? 3 : 4, x, Ppykor(zspeg, 0, shift), x, y_foot, x, label("(F6.2)", toe),
                    colour(4),
                    clear_of_level((Ppykor(zspeg, 0, shift) + y_foot) / 2 - u / 2,
                                   Ppykor(zspeg, aushub.ZAUS(2), shift), y_foot));
    } else {
        const float y_solid = g.wy1 + g.wy2 / 4;
        y_foot = g.wy1 + g.wy2 / 10;
        for (float x : {0.0f, -0.125f}) {
            kor::Gramov(x, y_head);
            kor::Graplt(x, y_solid, colour(3));
            kor::Grapss(x, y_foot, 1, colour(3));
        }
        kor::Gramov(-0.125f, y_foot);
        kor::Grapss(0, y_foot, 1, colour(3));
    }
    const float w = std::min((g.wx2 - g.wx1) / 80, four_pixels());
    const int f = foot < 0 ? 2 : foot;
    if (f == 1 || f == 2) {
        kor::Gramov(-0.125f - w, y_foot - 2 * w);
        kor::Graplt(w, y_foot - 2 * w, colour(3));
        kor::Gracrc(-0.125f + 0.0626f, y_foot - w, w, colour(3), colour(3), 0);
    } else if (f == 3) {
        kor::Gramov(-0.125f - w, y_foot - w);
        kor::Graplt(w, y_foot - w, colour(3));
        kor::Gramov(-0.0625f, y_foot);
        kor::Graplt(-0.0625f - w / 2, y_foot - w, colour(3));
        kor::Gramov(-0.0625f, y_foot);
        kor::Graplt(-0.0625f + w / 2, y_foot - w, colour(3));
    } else {
        kor::Gramov(-0.125f - w, y_foot);
        kor::Graplt(w, y_foot, colour(3));
        for (float x = -0.125f - w; x < w; x += w / 2) {
            kor::Gramov(x + w / 2, y_foot);
            kor::Graplt(x, y_foot - w / 2, colour(3));
        }
    }
}

// Ground, excavation with its berm, and the soil layers of both sides of a stage.
void Ppscht(std::int32_t kind, float shift) {
    const kor::Gracom &g = kor::gracom;
    const float u = four_pixels(), zspeg = berme.ZSPEG;
    const bool berm = eindat.stage.R75(2) == 1 && berme.DH(2) != 0;
    const float level = aushub.ZAUS(2) - (berm ? berme.DH(2) : 0);
    auto y = [&](float z) { return Ppykor(zspeg, z, shift); };
    kor::Gramov(g.wx1 + u, y(aushub.ZAUS(2)));
    if (berm) {
        kor::Graplt(-berme.X2(2), y(aushub.ZAUS(2)), colour(5));
        kor::Graplt(-berme.X1(2), y(level), colour(5));
        kor::Graplt(-0.125f, y(level), colour(5));
        if (kind == 6 || kind == 16) {
            // both widths below the excavation level, their texts under its line: the foot's, then
            // the crest's from the crest down, each text before its outer end (a berm is often
            // narrower than its texts); the height beside the foot, its text on the open side
            const float text_height = height() / 50;
            const float y_foot = y(aushub.ZAUS(2)) - 2 * u - text_height,
                        y_crest = y_foot - 2 * u - 2 * text_height;
            auto width = [&](float from, float y_from, float at, float value) {
                const std::string text = label("(F6.2)", value);
                const float before =
                    from - 4 * u - char_width() * static_cast<float>(plat::trim(text).size());
                kor::Graktx(1, from, y_from, -0.125f, y_from, at, text, colour(4), before);
            };
            width(-berme.X2(2), y_foot, y_foot, berme.X2(2));
            width(-berme.X1(2), y(level), y_crest, berme.X1(2));
            const float x = std::max(-berme.X2(2) - 2 * u, g.wx1 + u);
            kor::Graktx(4, x, y(aushub.ZAUS(2)), x, y(level), x, label("(F6.2)", std::fabs(berme.DH(2))),
                        colour(4));
        }
    } else {
        kor::Graplt(-0.125f, y(aushub.ZAUS(2)), colour(5));
    }
    float xend = 0;
    Ppgoka(1, xend, shift, colour(5));
    if (kind == 1 || kind == 16) {
        float x = kind == 1 ? g.wx1 / 4 : -36 * u;
        if (kind == 16 && x < g.wx1)
            x = g.wx1 + u;
        kor::Graktx(kind == 1 ? 4 : 3, x, y(0), x, y(aushub.ZAUS(2)), x, label("(F6.2)", aushub.ZAUS(2)),
                    colour(4));
    }
    // the layers in front count from the wall head, as the calculation takes them
    Ppschi(kind, xend, shift, 2, 1, layer_table_top(2), level);
}

void Ppgwas(std::int32_t kind, float toe, float shift) {
    const kor::Gracom &g = kor::gracom;
    const float u = four_pixels();
    const float front = wasser.ZW(2), behind = wasser.ZW(1);
    const float yf = Ppykor(berme.ZSPEG, front, shift), yb = Ppykor(berme.ZSPEG, behind, shift);
    if (front < 99 && yf <= g.wy2 && yf >= g.wy1) {
        kor::Gramov(g.wx1 + u, yf);
        kor::Grapss(-0.125f, yf, 2, colour(8));
        // on the line of the excavation depth, its text on the other side
        if (kind == 15 && std::fabs(front - toe) > 0.001f && std::fabs(front - aushub.ZAUS(2)) > 0.001f)
            kor::Graktx(4, -36 * u, Ppykor(berme.ZSPEG, 0, shift), -36 * u, yf, -36 * u,
                        label("(F6.2)", std::fabs(front)), colour(4));
    }
    if (behind < 99 && yb <= g.wy2 && yb >= g.wy1) {
        kor::Gramov(g.wx2 - u, yb);
        kor::Grapss(0, yb, 2, colour(8));
        if ((kind == 5 || kind == 15) && std::fabs(behind - front) > 0.001f)
            kor::Graktx(3, g.wx2 - 13 * u, Ppykor(berme.ZSPEG, 0, shift), g.wx2 - 13 * u, yb, g.wx2 - 13 * u,
                        label("(F6.2)", std::fabs(behind)), colour(4));
    }
}

bool active(int i) {
    for (int k = 1; k <= aushub.IANZA; ++k)
        if (aushub.INDAH(k) == i)
            return true;
    return false;
}

void Ppauft(std::int32_t kind, float shift) {
    if (eindat.EALALL != 1)
        return;
    const float u = four_pixels();
    const float x = std::abs(kind) == 12 ? -12 * u : 10 * u;
    float previous = eindat.EHOK;
    for (int i = 1; i <= std::min(eindat.ENAL, kMaxSupports); ++i) {
        if (!active(i))
            continue;
        support_symbol(i, -0.125f, u, shift, false);
        if (kind == 12) {
            const float z = eindat.EALZ(i);
            kor::Graktx(3, x, Ppykor(berme.ZSPEG, previous, shift), x, Ppykor(berme.ZSPEG, z, shift), x,
                        label("(F6.2)", z - previous), colour(4));
            previous = z;
        }
    }
}

// The bond length of an anchor from the wall at height Y0 with inclination A (radians, falling):
// a rectangle 2U wide along the anchor, from the end of its free part FREE reaching 9U beyond it,
// its long sides dashed.
void bond_length(float a, float y0, float free, float u) {
    const float dx = std::cos(a), dy = -std::sin(a), nx = std::sin(a), ny = std::cos(a);
    auto at = [&](float s, float side) {
        return std::pair{s * dx + side * u * nx, y0 + s * dy + side * u * ny};
    };
    const auto [x1, y1] = at(free, 1);
    const auto [x2, y2] = at(free + 9 * u, 1);
    const auto [x3, y3] = at(free + 9 * u, -1);
    const auto [x4, y4] = at(free, -1);
    kor::Gramov(x1, y1);
    kor::Grapss(x2, y2, 1, colour(7));
    kor::Graplt(x3, y3, colour(7));
    kor::Grapss(x4, y4, 1, colour(7));
    kor::Graplt(x1, y1, colour(7));
}

void Pptief(float shift) {
    const float u = four_pixels(), zspeg = berme.ZSPEG;
    auto y = [&](float z) { return Ppykor(zspeg, z, shift); };
    for (int k = aushub.IANZA; k >= 1; --k) {
        const int i = aushub.INDAH(k);
        if (i < 1 || i > std::min(eindat.ENAL, kMaxSupports) || eindat.EALK(i) != 1)
            continue;
        // the length the check found, else the input's
        const float a = eindat.EALS(i) * 3.14159265f / 180;
        const float len = tiefan.length(i) > konst.RNULLT ? tiefan.length(i) : eindat.EALV(i);
        const float xa = std::cos(a) * len, ya = y(eindat.EALZ(i)) - std::sin(a) * len;
        kor::Gramov(0, y(rech.ZQ0));
        kor::Graplt(xa, ya, colour(4));
        kor::Graplt(xa, y(zspeg), colour(4));
        kor::Graktx(1, 0, y(eindat.EALZ(i)) - 2 * u, xa, y(eindat.EALZ(i)) - 2 * u, y(eindat.EALZ(i)) - 2 * u,
                    label("(F5.2)", xa), colour(4));
        if (len > eindat.EALD(i))
            bond_length(a, y(eindat.EALZ(i)), eindat.EALD(i), u);
    }
    // the depth of the foot point is dimensioned with the wall that ends there
}

} // namespace

std::string unit_note(std::string_view UNIT) {
    return " " + std::string(UNIT);
}

std::string stage_name() {
    return kor::holtxt_string(kStageText) + " " + std::to_string(tovucm.IAUS);
}

std::string stage_note(std::string_view UNIT) {
    return unit_note(UNIT) + ", " + stage_name();
}

void Pbohra() {
    open_drawing(1, 221);
    const float r = eindat.EWR(8), a = eindat.EWR(9), e = eindat.EWR(10);
    kor::Gramov(0, 0);
    kor::Graplt(3 * a + 0.2f, 0, colour(2));
    for (int k = 0; k < 3; ++k) {
        const float x = a / 2 + static_cast<float>(k) * a;
        kor::Gracrc(x, 0, r, colour(3), colour(3), 0);
        if (k != 1 || a == e)
            chord_circle(x, 0, r - 0.05f, colour(3));
    }
    dimension(1, 1.5f * a, 0, 1.5f * a + r, 0, -r - r / 4, r, colour(2));
    dimension(1, a / 2, 0, 1.5f * a, 0, -r - r / 2, a, colour(2));
    dimension(1, 2.5f * a - e, 0, 2.5f * a, 0, -r - 3 * r / 4, e, colour(2));
}

void Pbohla() {
    open_drawing(2, 225);
    const float bm = static_cast<float>(eindat.EPB1) / 1000, hm = eindat.EWR(15) / 1000;
    const float d = static_cast<float>(eindat.EPB2) / 1000, s = eindat.EWR(16);
    const float t = eindat.EPKIND == 5 || eindat.EPKIND == 10 ? bm / 10 : bm / 20;
    for (int k = 0; k < 2; ++k) {
        const float xc = bm / 2 + static_cast<float>(k) * s;
        const float l = xc - bm / 2, rr = xc + bm / 2;
        kor::Gramov(l, 0);
        for (auto [x, y] : {std::pair{rr, 0.0f},
                            {rr, t},
                            {xc + t / 2, t},
                            {xc + t / 2, hm - t},
                            {rr, hm - t},
                            {rr, hm},
                            {l, hm},
                            {l, hm - t},
                            {xc - t / 2, hm - t},
                            {xc - t / 2, t},
                            {l, t},
                            {l, 0.0f}})
            kor::Graplt(x, y, colour(3));
        if (eindat.EPKIND == 6) {
            kor::Gramov(xc, 0);
            kor::Graplt(xc, hm, colour(3));
        }
    }
    chord_circle(bm / 2, hm / 2, d / 2, colour(3));
    dimension(1, bm / 2, -hm / 2, s + bm / 2, -hm / 2, -hm / 2, s, colour(2));
    dimension(2, s, 1.5f * hm, s + bm, 1.5f * hm, 1.5f * hm, bm, colour(2));
    dimension(2, bm / 2 - d / 2, 1.5f * hm, bm / 2 + d / 2, 1.5f * hm, 1.5f * hm, d, colour(2));
    dimension(3, 1.5f * bm + s, hm, 1.5f * bm + s, 0, 1.5f * bm + s, hm, colour(2));
}

void Pschia(std::int32_t SIDES, std::int32_t) {
    open_drawing(11, 700);
    const float shift = section_shift();
    Ppwand(shift, colour(3));
    float xend = 0;
    Ppgoka(SIDES, xend, shift, colour(5));
    // the layers in front of the wall count from the wall head, as the calculation takes them
    Ppschi(11, xend, shift, 2, 1, layer_table_top(2));
}

void Plasta(std::int32_t PART) {
    open_drawing(7, 689);
    const kor::Gracom &g = kor::gracom;
    float shift = section_shift();
    if (PART == 1)
        shift = std::max(shift, (g.wy2 - g.wy1) / 5);
    Ppwand(shift, colour(3));
    float xend = 0;
    Ppgoka(2, xend, shift, colour(5));
    Ppschi(7, xend, shift, 1, 2);
    if (PART == 1)
        Ppelas(xend, shift);
    else
        Ppwlas(shift);
}

void Paufla(std::int32_t WHICH) {
    open_drawing(10, 677);
    const float shift = -eindat.EHOK;
    float xend = 0;
    Ppwand(shift, colour(3));
    Ppgoka(1, xend, shift, colour(5));
    Ppschi(10, xend, shift, 1, 1);
    Ppaufl(WHICH, shift);
}

void Pschaa() {
    const int foot = eindat.stage.R75(1);
    // the title "Schnitt Bauphase" takes the stage's number
    open_drawing(-5, 438, aushub.ZF > 0 ? berme.DH(1) + aushub.ZF : 0,
                 " " + std::to_string(tovucm.IAUS) + unit_note(kUnitLength));
    const float shift = -eindat.EHOK;
    Ppwndt(14, foot, aushub.ZF, shift);
    Ppscht(16, shift);
    Ppgwas(15, aushub.ZF, shift);
    Ppauft(12, shift);
}

void Ptiefe() {
    open_drawing(-10, 1132, berme.DH(1) + rech.ZQ0, stage_note(kUnitLength));
    const float shift = -eindat.EHOK;
    // the wall down to the foot point of the check; the stage's own toe is not touched
    Ppwndt(14, -eindat.stage.R75(1), rech.ZQ0, shift);
    Ppscht(16, shift);
    Ppgwas(15, aushub.ZF, shift);
    Ppauft(-12, shift);
    Pptief(shift);
}

} // namespace tovu
