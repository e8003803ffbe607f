// Additions to the framework's metafile layer that the calculation programs link: the current
// colour, a turned rectangle, a polyline and a pen change that writes its record only on a change.
#pragma once

#include <cstdint>
#include <span>

namespace kor {

// Current colour of the drawing = C.
void Msetco(std::int32_t C);
// Rectangle with corner X, Y, width W and height H in drawing units, turned by the rotation angle
// plus DA; the pen ends at the corner X, Y and the rotation angle is as before.
void Mbox(float X, float Y, float W, float H, float DA);
// Polyline through the first N points of X, Y (N = 1 only moves the pen).
void Mline(std::span<const float> X, std::span<const float> Y, std::int32_t N);
// Pen change: nothing when P is the current pen; otherwise the pen record (into a metafile only).
void Mpen(std::int32_t P);

} // namespace kor
