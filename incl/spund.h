// Sheet-pile profile table as read from the shipped profile file: class and group names, which
// groups and value variants each class carries, and per profile its letters, designation and
// thirteen values (-1 = not given).
#pragma once

#include "platform/runtime/arr.h"
#include "platform/runtime/text.h"

#include <cstdint>

namespace tovu {

inline constexpr int SPUND_NMAX = 10;   // classes and groups
inline constexpr int SPUND_NQANZ = 13;  // values per profile
inline constexpr int SPUND_MAXSP = 150; // profiles

struct Spund {
    plat::Arr2<float, SPUND_MAXSP, SPUND_NQANZ> RQ{};
    plat::Arr<plat::Text<1>, SPUND_MAXSP> p1{}, p2{};       // class and group letter of each profile
    plat::Arr<plat::Text<4>, SPUND_MAXSP> p3{};             // designation of each profile
    plat::Arr<plat::Text<8>, SPUND_NMAX> FNAM{};            // class names
    plat::Arr<plat::Text<12>, SPUND_NMAX> PART{};           // group names
    plat::Text<100> HEBEZ{};                                // additional line of the last profile with one
    plat::Arr<std::int16_t, SPUND_NMAX> NRP{};              // per class: bit set of its groups
    plat::Arr2<std::int16_t, SPUND_NMAX, SPUND_NMAX> NUP{}; // per class and group position: variants
    std::int16_t nf = 0, nart = 0, ispanz = 0, idop = 0;
};

extern Spund spund;

} // namespace tovu
