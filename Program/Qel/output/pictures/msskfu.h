// Scaled diagrams along the beam in the result pictures: a result curve (one ordinate per point) or
// a load diagram (an ordinate just left and just right of each point), with their frame.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace qel {

// Abscissas X(1..n) start again at 0 with each span; a span's length is the abscissa of its last
// point.
//
// pass 0 is the setup pass: it chooses the ordinate scale (10^(E+1), half or a fifth of it) so that
// the axis reaches at least `upper` and down to `lower` and every ordinate, returns the axis bounds
// in them, and draws the title, zero axis, span marks, span chain, metre scales, ordinate labels
// with the caption and the ordinate axes, then the curve. Any other pass draws the curve only, in
// the scale of the last setup pass.
//
// mode: which parts are drawn solid. 0 everything; magnitude 1 the positive parts, 2 the negative
// parts; the other parts are left out (mode > 0) or dashed (mode < 0); any other magnitude draws
// nothing solid but the segments that cross zero. layout -1..7 places the diagram on the sheet
// (0 full, 1/2 upper/lower half, 3-5 thirds, 6/7 halves below a title row). flip != 0 plots the
// negated ordinates; the caller's values and bounds come back unchanged. absolute != 0 writes the
// ordinate labels without sign. ordinate_lines != 0 draws a line to the axis at every kink.
void Msskfu(std::span<const float> X, std::span<float> Y, int n, std::string_view title, int title_length,
            std::string_view caption, int caption_length, float &upper, float &lower, int &mode, int pass,
            int layout, int flip, int absolute, int ordinate_lines);

// The same for a load diagram: Y holds Y(1, i) just left and Y(2, i) just right of point i (the
// first index fastest). The curve passes also write the load values at the vertices, and ordinate
// lines are drawn at jumps too.
void Msskli(std::span<const float> X, std::span<float> Y, int n, std::string_view title, int title_length,
            std::string_view caption, int caption_length, float &upper, float &lower, int &mode, int pass,
            int layout, int flip, int absolute, int ordinate_lines);

// The ordinate scale of a range R > 0: S is 10^(E+1), half or a fifth of it, the smallest of these
// that holds R. A range of 0 or less counts as 1.
struct DiagramScale {
    float S = 10;
    int E = 0;
};
DiagramScale diagram_scale(float R);

// The label format of a scale: "(F6.2)" or, without decimals, "(I6)", and its width; the width is
// cut by the leading blanks of the largest label.
struct LabelFormat {
    int width = 6;
    int decimals = 2; // below 1: integer labels
    std::string text;
};
LabelFormat label_format(const DiagramScale &scale, float lower, float upper, bool absolute);

} // namespace qel
