// The label bookkeeping of the result diagrams, open to the tests.
#pragma once

#include "platform/runtime/arr.h"

#include <cstdint>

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

// One label request of KIND (1, 3, 5 a value, 2 a jump from VALUE to SECOND, 4 a depth or zero point).
void Pdiags(float value, float second, int kind, float depth, DiagramLabels &labels);
// Appends one entry (dropped when the table is full) and keeps the table sorted.
void Pdiaga(DiagramLabels &labels, float value, float depth, int code);
// Draws the ticks, hatch lines and value texts of the labels.
void Pdiagb(const DiagramLabels &labels, const DiagramScale &scale, std::int32_t pen);

} // namespace tovu
