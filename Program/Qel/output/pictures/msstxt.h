// Value labels of a result curve: written at the points a caller chose, moved apart where they would
// overlap.
#pragma once

#include <span>
#include <string_view>

namespace qel {

// Writes the value of every point i with L(i) >= 0 (0 centred over the point, 1 ending at it,
// 2 beginning after it) in the number format (its first `length` characters), in the scale and
// frame of the last setup pass of Msskfu. flip as given to Msskfu for the curve. A label that
// would stand exactly on the one before it is dropped and its flag set to -1.
void Msstxt(std::span<const float> X, std::span<const float> Y, int n, std::span<int> L,
            std::string_view format, int length, int flip);

} // namespace qel
