// Inspection tool for the earth-pressure coefficients: runs Ebeiw for one soil layer with the given
// switches and angles (degrees) and prints WA WAB WAC WA0 WP WPB WPC, or the error code.
#include "incl/const.h"
#include "platform/runtime/arr.h"
#include "tovu/earthpressure/coefficients.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

bool number(const char *text, double &value) {
    char *end = nullptr;
    value = std::strtod(text, &end);
    return end != text && *end == '\0' && std::isfinite(value);
}

} // namespace

int main(int argc, char **argv) {
    double v[7] = {};
    bool ok = argc == 8;
    for (int i = 0; ok && i < 7; ++i)
        ok = number(argv[i + 1], v[i]);
    // The switches are 16-bit integers; anything else is refused instead of converted.
    for (int i = 0; ok && i < 2; ++i)
        ok = v[i] == std::trunc(v[i]) && std::fabs(v[i]) <= 32767.0;
    if (!ok) {
        std::fprintf(stderr, "Aufruf: ekoeff KE KMETH F PHI DELA DELP BETA (Winkel in Grad)\n");
        return 2;
    }
    const float rad = tovu::konst.RAD;
    plat::Arr<float, 1> phi, dela, delp, wa, wab, wac, wa0, wp, wpb, wpc;
    phi(1) = static_cast<float>(v[3]) * rad;
    dela(1) = static_cast<float>(v[4]) * rad;
    delp(1) = static_cast<float>(v[5]) * rad;
    std::int16_t ierr = 0;
    tovu::Ebeiw(static_cast<std::int16_t>(v[0]), static_cast<std::int16_t>(v[1]), static_cast<float>(v[2]), 1,
                phi, dela, delp, static_cast<float>(v[6]) * rad, wa, wab, wac, wa0, wp, wpb, wpc, ierr);
    if (ierr != 0) {
        std::printf("%d\n", ierr);
        return 1;
    }
    std::printf("%.9g %.9g %.9g %.9g %.9g %.9g %.9g\n", wa(1), wab(1), wac(1), wa0(1), wp(1), wpb(1), wpc(1));
    return 0;
}
