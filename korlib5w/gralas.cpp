// Load arrows along a line (loads acting in y or in x), single loads and moments, with their
// values as labels. A label is left out when it would not fit the window; the arrows are drawn
// all the same.
#include "korlib5w/graphics.h"

#include "korlib5w/blocks.h"
#include "korlib5w/texts.h"

#include "platform/runtime/format.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace kor {

namespace {

struct Pen {
    std::int32_t pen;
    void move(float x, float y) const { Gramov(x, y); }
    void line(float x, float y) const { Graplt(x, y, pen); }
};

std::string value_label(float q) {
    const std::string text = plat::fmt_line("(F10.2)", {q});
    return text.substr(std::min(text.find_first_not_of(' '), text.size()));
}

// A value label and its length.
struct Label {
    std::string text;
    float L;
    explicit Label(float q) : text(value_label(q)), L(static_cast<float>(Strlen(text))) {}
};

// Draws the label at x, y when TYPE >= 1 and it passes the window test
// WX1 <= x <= WX2 - kx sx and WY1 < y < WY2 - ky sy.
void label(std::int32_t TYPE, const Label &l, float x, float y, std::int32_t ORIENT, float kx, float ky,
           std::int32_t PEN) {
    const float sx = (gracom.wx2 - gracom.wx1) / 80, sy = (gracom.wy2 - gracom.wy1) / 50;
    if (TYPE < 1 || x < gracom.wx1 || x > gracom.wx2 - kx * sx || !(y > gracom.wy1) ||
        !(y < gracom.wy2 - ky * sy))
        return;
    Gratxt(0, 0, x, y, 2, l.text, PEN, 1, ORIENT);
}

// Number of arrows along a load of extent `span`: one per two arrowhead sizes, at least two.
int arrow_count(float span, float A) {
    return std::max(2, static_cast<int>(std::abs(span) / 2 / A));
}

} // namespace

void Gralas(std::int32_t TYPE, float X1, float Y1, float X2, float Y2, float Q1, float Q2, float ANGLE,
            float A, float F, std::int32_t PEN) {
    const Pen p{PEN};
    const int kind = std::abs(TYPE);

    if (kind <= 1 || kind == 4) { // loads acting in y
        const float c = kind == 4 ? std::cos(ANGLE) : 1.0f, s = kind == 4 ? std::sin(ANGLE) : 0.0f;
        if (X1 == X2) {
            p.move(X1, Y1 + F * Q1);
            p.line(X1, Y1);
            p.line(X1 - A / 2, Y1 + A / 2);
            p.line(X1 + A / 2, Y1 + A / 2);
            p.line(X1, Y1);
            const Label l1(Q1);
            label(TYPE, l1, X1 - A / 4, Y1 + F * Q1 + A / 2, 2, 1, l1.L + 1, PEN);
            return;
        }
        const int n = arrow_count(X2 - X1, A);
        const float d = std::abs(X2 - X1) / static_cast<float>(n - 1);
        float first_x = 0, first_y = 0, last_x = 0, last_y = 0;
        for (int k = 1; k <= n; ++k) {
            const float x = X1 + static_cast<float>(k - 1) * d;
            const float y = Y1 + (Y2 - Y1) / (X2 - X1) * (x - X1);
            const float q = F * (Q1 + (Q2 - Q1) / (X2 - X1) * (x - X1));
            const float tx = x + s * q, ty = y + c * q;
            p.move(tx, ty);
            p.line(x, y);
            p.line(x - c * A / 2, y + (c + s) * A / 2);
            p.line(x + c * A / 2, y + (c - s) * A / 2);
            p.line(x, y);
            if (k == 1)
                first_x = tx, first_y = ty;
            last_x = tx, last_y = ty;
        }
        p.move(first_x, first_y);
        p.line(last_x, last_y);
        p.move(X1, Y1);
        p.line(X2, Y2);
        if (Q1 != Q2) {
            label(TYPE, Label(Q1), X1 + s * F * Q1, Y1 + c * F * Q1 + A / 4, 2, 1, 5, PEN);
            label(TYPE, Label(Q2), std::max(X2, X1 + A) + s * F * Q2, Y2 + c * F * Q2 + A / 4, 2, 1, 5, PEN);
        } else {
            const Label l1(Q1);
            const float half = static_cast<float>(static_cast<int>(l1.L) / 2);
            label(TYPE, l1, (X1 + X2) / 2 - half * A + s * F * Q1, Y1 + c * F * Q1 + A / 2, 1, l1.L, 1, PEN);
        }
        return;
    }

    if (kind == 2 || kind == 3) { // loads acting in x
        if (Y1 == Y2) {
            p.move(X1 + F * Q1, Y1);
            p.line(X1, Y1);
            p.line(X1 + A / 2, Y1 - A / 2);
            p.line(X1 + A / 2, Y1 + A / 2);
            p.line(X1, Y1);
            const Label l1(Q1);
            label(TYPE, l1, X1 + F * Q1 + A, Y1 - A / 2, 0, l1.L, 1, PEN);
            return;
        }
        const int n = arrow_count(Y2 - Y1, A);
        const float d = std::abs(Y2 - Y1) / static_cast<float>(n - 1);
        float first_x = 0, last_x = 0;
        for (int k = 1; k <= n; ++k) {
            const float y = Y1 + static_cast<float>(k - 1) * d;
            const float x = X1 + (X2 - X1) / (Y2 - Y1) * (y - Y1);
            const float q = F * (Q1 + (Q2 - Q1) / (Y2 - Y1) * (y - Y1));
            p.move(x + q, y);
            p.line(x, y);
            p.line(x + A / 2, y - A / 2);
            p.line(x + A / 2, y + A / 2);
            p.line(x, y);
            if (k == 1)
                first_x = x + q;
            last_x = x + q;
        }
        p.move(first_x, Y1);
        p.line(last_x, Y2);
        p.move(X1, Y1);
        p.line(X2, Y2);
        const Label l1(Q1), l2(Q2);
        label(TYPE, l1, X1 + F * Q1 + A, Y1 - A / 2, 0, l1.L, 1, PEN);
        label(TYPE, l2, X2 + F * Q2 + A, Y2 - A / 2, 0, l2.L, 1, PEN);
        return;
    }

    // A moment: a short line through the point, an upper half circle of radius 3A and the
    // arrowhead at its right end for a positive value, at its left end for a negative one.
    const float R = 3 * A, pi = 3.1415f;
    p.move(X1 - A / 2, Y1);
    p.line(X1 + A / 2, Y1);
    p.move(X1 + R, Y1);
    for (int k = 1; k <= 36; ++k) {
        const float a = static_cast<float>(5 * k) * pi / 180;
        p.line(X1 + R * std::cos(a), Y1 + R * std::sin(a));
    }
    const float xm = Q1 >= 0 ? X1 + R : X1 - R;
    p.move(xm, Y1);
    p.line(xm + A / 2, Y1 + A / 2);
    p.line(xm - A / 2, Y1 + A / 2);
    p.line(xm, Y1);
    const Label l1(Q1);
    label(TYPE, l1, X1 + R + A, Y1, 0, l1.L, 1, PEN);
}

} // namespace kor
