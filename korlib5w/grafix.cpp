// Transforms between the virtual screen of 640 x 350, the pixels of the plot window, the world
// window of the drawing and the device units of the metafile layer. Integer quotients are real
// divisions; INT truncates toward zero.
#include "korlib5w/graphics.h"

#include "korlib5w/blocks.h"

#include <algorithm>
#include <cmath>

namespace kor {

std::int32_t Grapix(std::int32_t IX) {
    return static_cast<std::int32_t>(
        static_cast<float>(gracom.pixw) / kVirtualWidth * static_cast<float>(IX) + 0.5f);
}

std::int32_t Grapiy(std::int32_t IY) {
    return static_cast<std::int32_t>(
        static_cast<float>(gracom.pixh) / kVirtualHeight * static_cast<float>(IY) + 0.5f);
}

float Grafix(std::int32_t PX) {
    return gracom.wx1 +
           static_cast<float>(PX - gracom.px0) / static_cast<float>(gracom.pw) * (gracom.wx2 - gracom.wx1);
}

float Grafiy(std::int32_t PY) {
    return gracom.wy1 - static_cast<float>(PY - gracom.py0 - gracom.ph) / static_cast<float>(gracom.ph) *
                            (gracom.wy2 - gracom.wy1);
}

float Grafbx(float X) {
    const DeviceWindow d = device_window();
    return d.dx2 - (d.dx2 - d.dx1) / (gracom.wx2 - gracom.wx1) * (gracom.wx2 - X);
}

float Grafby(float Y) {
    const DeviceWindow d = device_window();
    return d.dy2 - (d.dy2 - d.dy1) / (gracom.wy2 - gracom.wy1) * (gracom.wy2 - Y);
}

std::int32_t Grafnx(float X) {
    // A degenerate world window makes the count unbounded: it saturates instead of overflowing.
    constexpr float kFar = 1.0e9f;
    const float n = Grafbx(X) / 240.0f * static_cast<float>(gracom.pixw - 2);
    return static_cast<std::int32_t>(std::isnan(n) ? 0.0f : std::clamp(n, -kFar, kFar));
}

} // namespace kor
