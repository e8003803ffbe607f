// The two rows of extreme values under a table of section forces: the largest or smallest moment
// or shear force with the forces that belong to it.
#include "tovu/listing/lines.h"
#include "tovu/listing/numbers.h"

#include "incl/kopf.h"

#include <array>

namespace tovu {

namespace {

constexpr std::array<std::string_view, 3> kNames = {"Moment     ", "Normalkraft", "Querkraft  "};
constexpr std::array<std::string_view, 3> kPileUnits = {"[kNm]", "[kN] ", "[kN] "};
constexpr std::array<std::string_view, 3> kWallUnits = {"[kNm/m]", "[kN/m] ", "[kN/m] "};

// Force k (0 moment, 1 normal force, 2 shear force) into the columns of the first or second force.
void put_force(std::size_t k, float value, bool second, bool per_pile) {
    const std::size_t name = second ? 34 : 5, colon = second ? 46 : 15, number = second ? 48 : 17,
                      unit = second ? 58 : 26;
    kopf.ZEILE.set_sub(name, name + 10, kNames[k]);
    kopf.ZEILE.at(colon) = ':';
    kopf.ZEILE.set_sub(number, number + 7, number_field("(F8.2)", value));
    const std::string_view u = per_pile ? kPileUnits[k] : kWallUnits[k];
    kopf.ZEILE.set_sub(unit, unit + u.size() - 1, u);
}

} // namespace

void Drextr(std::span<const float, 3> F, std::int16_t KIND, std::int16_t PER) {
    // Moment first for the moment extremes, shear force first for the shear extremes.
    const bool moment_kind = KIND == 1 || KIND == 2;
    const std::array<std::size_t, 3> order =
        moment_kind ? std::array<std::size_t, 3>{0, 1, 2} : std::array<std::size_t, 3>{2, 0, 1};
    const bool per_pile = PER == 1 || PER == 2;
    Zzeil(2, 0);
    Clstr(kopf.ZEILE);
    kopf.ZEILE.set_sub(1, 4, KIND == 1 || KIND == 3 ? "max." : "min.");
    put_force(order[0], F[0], false, per_pile);
    put_force(order[1], F[1], true, per_pile);
    Laserd();
    put_force(order[2], F[2], true, per_pile);
    Laserd();
}

} // namespace tovu
