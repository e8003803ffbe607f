// The beam elevation and its parts: each span drawn as its left haunch or step, its middle and its
// right haunch or step, to scale along the beam with the heights exaggerated.
#pragma once

#include "platform/runtime/text.h"

#include <vector>

namespace qel {

// One drawn part of a span: 1 the left haunch or step, 2 the middle, 3 the right haunch or step,
// with the cross-section numbers at its two ends and its length in m.
struct SpanPart {
    int part = 0;
    int left = 0;
    int right = 0;
    float length = 0;
};

// The parts of span i that are drawn, in order. A haunch (kind 0) tapers from the end section to
// the span's own one, a step (kind 1) keeps the end section over its length. A span whose own
// section is arbitrary (type 7) has no parts: it is left out of the beam pictures.
std::vector<SpanPart> span_parts(int i);

// Draws the elevation: outline, web openings with their chains, height chains, part chains and the
// chain of the span lengths. Name length 0 draws on the screen, n > 0 writes the metafile
// name(1:n). Margins in text rows. No picture for a beam of arbitrary sections only.
void M32gra(const plat::Text<80> &name, int &name_length, float &top_margin, float &bottom_margin);

} // namespace qel
