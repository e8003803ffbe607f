// The rules of the web openings mask on the beam model: the smallest height of a span, the checks
// and defaults of the eight values of a span's two openings, and the closing check of all spans.
#pragma once

namespace qel::input {

// The smallest total height of span i, cm: its cross-section's, for a variable span the smallest
// of its own and its two end cross-sections'.
float smallest_height(int i);

// The item of field j (1..8) of span i: a1, t1, l1, h1 of the first opening, a2, t2, l2, h2 of the
// second (element i and 10 + i of the opening values).
float &opening_value(int i, int j);

// The default of field j of span i: the same value of the nearest earlier span that has one (above
// 0.001), else the same value of the other opening of the span, else the value shown.
float opening_default(int i, int j);

// A value typed into field j of span i: 0 accepted, else the help text of the refusal (4 outside
// the field's bounds, 66 an opening nearer the support than the height, 74 an opening beyond the
// span less one height).
int opening_refusal(int i, int j, float value);

// The closing check: the first span whose openings leave less than one height to a support or
// between each other, or do not fit into the web. span is that span (n + 1 when all pass), found
// 1 (the first opening too near the right end), 2 (the second too near the left end) or 3 (the
// two openings or their heights), 0 when all pass.
struct OpeningFault {
    int span = 0;
    int found = 0;
};
OpeningFault opening_check();

// The closing check with its message: i the span, found as opening_check, help 109 when a problem
// was found (its text shown), else 0.
void Plsoef(int &i, int &found, int &help);

// Openings without a distance lose their other values.
void clear_empty_openings();

} // namespace qel::input
