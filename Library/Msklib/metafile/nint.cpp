// The nearest integer of a real for pixel positions and settings numbers, held inside the range
// of an integer so that a damaged picture never reaches an undefined conversion.
#include "Library/Msklib/metafile/metafile.h"

#include <cmath>

namespace msk {

int nint(double v) {
    constexpr double kLimit = 1073741824.0;
    if (!(v == v))
        return 0;
    if (v > kLimit)
        return static_cast<int>(kLimit);
    if (v < -kLimit)
        return -static_cast<int>(kLimit);
    return static_cast<int>(std::round(v));
}

} // namespace msk
