// The label bookkeeping of the result diagrams, open to the tests.
#pragma once

#include "platform/runtime/arr.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tovu {

inline constexpr int kMaxLabels = 200;

// The labels of one diagram, deepest first. Codes: 1 value label, 2 the same close to another
// (closer than 0.3 to a label of code 1, 3 or 6), 3 upper value of a jump, 4 the same close, 5 lower
// value of a jump, 6 depth or zero-point label, 7 the same close.
struct DiagramLabels {
    int count = 0;
    plat::Arr<float, kMaxLabels> depth{}, value{};
    plat::Arr<std::int16_t, kMaxLabels> code{};
};

// The scale of one diagram: a point (z, v) lies at x = s v c + x0, y = y0 - (z - zmin) k.
struct DiagramScale {
    float c = 1, x0 = 3, k = 1, y0 = -0.5f, zmin = 0, s = 1;
};

// What a diagram's texts must keep clear of: the boxes of the texts already drawn and the drawn
// lines, in the diagram's world units.
struct DiagramBox {
    float x1, y1, x2, y2;
};
struct DiagramText {
    DiagramBox box;
    std::string text;
};
struct DiagramRoom {
    std::vector<DiagramText> texts;
    std::vector<DiagramBox> lines;   // a segment from (x1, y1) to (x2, y2)
    std::vector<DiagramBox> leaders; // the dashed lines from the zero line to a value
};
// The box of TEXT drawn at (x, y): 0.2 a character wide, from a little below its base line up to
// the top of its capitals.
DiagramBox text_box(float x, float y, std::string_view text);

// One label request of KIND (1, 3, 5 a value, 2 a jump from VALUE to SECOND, 4 a depth or zero point).
void Pdiags(float value, float second, int kind, float depth, DiagramLabels &labels);
// Appends one entry (dropped when the table is full) and keeps the table sorted.
void Pdiaga(DiagramLabels &labels, float value, float depth, int code);
// Draws the ticks, hatch lines and value texts of the labels. A text is drawn once at its depth and
// moves along its depth, away from the zero line, until it is clear of the texts and lines of ROOM;
// where no room is left in its half it stays where it was asked for. ROOM takes the drawn texts.
void Pdiagb(const DiagramLabels &labels, const DiagramScale &scale, std::int32_t pen, DiagramRoom &room);
void Pdiagb(const DiagramLabels &labels, const DiagramScale &scale, std::int32_t pen);

} // namespace tovu
