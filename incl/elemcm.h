// Element block of the element integration: the mode word, the end of the current integration
// interval, the element length, the direction matrix, the packed element stiffness, the element's
// upper end and its six section constants (the fifth the bending stiffness), and the subgrade the
// unit states of the interval being integrated have asked.
#pragma once

#include "platform/runtime/arr.h"

#include <bit>
#include <cstdint>

namespace tovu {

// The modulus and the neutral position of the homogeneous equations at the local coordinates asked
// in one interval of the element integration. Its unit states go through an interval together and
// mostly ask the same points, and nothing that decides the subgrade changes meanwhile; the memo holds
// only while the integration has opened it for the interval, and a point counts as the same only
// with the same bits of X and of the interval end.
struct SubgradeMemo {
    static constexpr int size = 16;
    bool open = false;
    int n = 0;
    plat::Arr<std::uint32_t, size> x{}, xend{};
    plat::Arr<double, size> k{}, u0{};

    void start() { open = true, n = 0; }
    void close() { open = false, n = 0; }
    bool find(float at, float end, double &k_at, double &u0_at) const {
        for (int i = 1; open && i <= n; ++i)
            if (x(i) == std::bit_cast<std::uint32_t>(at) && xend(i) == std::bit_cast<std::uint32_t>(end)) {
                k_at = k(i);
                u0_at = u0(i);
                return true;
            }
        return false;
    }
    void keep(float at, float end, double k_at, double u0_at) {
        if (!open || n == size)
            return;
        ++n;
        x(n) = std::bit_cast<std::uint32_t>(at);
        xend(n) = std::bit_cast<std::uint32_t>(end);
        k(n) = k_at;
        u0(n) = u0_at;
    }
};

struct Elemcm {
    std::int16_t MODE = 0;        // 1: the subgrade factor is column 8 + column 10 of a row
    float XEND = 0;               // end of the current integration interval (local coordinate)
    float RL = 0;                 // element length
    plat::Arr2<float, 3, 3> TR{}; // direction matrix; depth = XA + TR(3,1) * x
    plat::Arr<double, 10> SE{};   // packed element stiffness written by Betas
    float XA = 0;                 // depth of the element's upper end
    plat::Arr<float, 6> QW{};     // section constants; QW(5) the bending stiffness EI
    std::int16_t KBETON = 0;      // set by the subgrade functions when a subgrade row was active
    std::int16_t KWARN = 0;       // CODE_INACCURATE when a result integration missed its accuracy
    SubgradeMemo memo;            // Betay's subgrade in the interval being integrated
};

extern Elemcm elemcm;

} // namespace tovu
