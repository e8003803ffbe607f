// The rows of the stage result file "ergebn.dat", one struct per row kind. Each names its slots once in
// `slots`, with the label its text form prints; the writer (Scherg), the readers of the listing, the
// text form and the tests walk that one list, so nobody counts positions in a record.
//
// An Io offers, each returning 0 or a status:
//   reals(label, {{name, value}, ...})  one record of reals
//   real(label, value)                   one record of one real
//   integer(label, value)                one record of one 16-bit integer
//   letter(label, value)                 one record of one character
// erg_section_plan walks the records of one section in file order.
#pragma once

#include "platform/runtime/channel.h"
#include "tovu/program/meldung.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace tovu {

// A real of a record and its label in the text form.
struct RealSlot {
    const char *name;
    float &value;
};
using RealSlots = std::initializer_list<RealSlot>;

// Section 1: a subgrade point of the passive side.
struct SubgradePoint {
    static constexpr std::int16_t kSection = 1;
    float modulus = 0;     // modulus of subgrade reaction / 1000 [MN/m³]
    float limit_side1 = 0; // limit of the subgrade pressure by the soil of side 1 [kN/m²]
    float limit_side2 = 0; // the same by side 2 [kN/m²]
    float pressure = 0;    // subgrade pressure [kN/m²]
    float depth = 0;       // [m]
    bool operator==(const SubgradePoint &) const = default;
    template <class Io> int slots(Io &io) {
        return io.reals("BETTUNG", {{"MODUL", modulus},
                                    {"GRENZE1", limit_side1},
                                    {"GRENZE2", limit_side2},
                                    {"PRESSUNG", pressure},
                                    {"TIEFE", depth}});
    }
};

// Section 2: a point of the pressure diagrams [kN/m²].
struct PressurePoint {
    static constexpr std::int16_t kSection = 2;
    float depth = 0; // [m]
    float earth = 0; // earth pressure of side 1
    float water = 0;
    float group1 = 0, group2 = 0, group3 = 0, group4 = 0; // the four load groups
    float resistance = 0;                                 // earth resistance of side 2
    bool operator==(const PressurePoint &) const = default;
    template <class Io> int slots(Io &io) {
        return io.reals("DRUCK", {{"TIEFE", depth},
                                  {"ERDDRUCK", earth},
                                  {"WASSER", water},
                                  {"GRUPPE1", group1},
                                  {"GRUPPE2", group2},
                                  {"GRUPPE3", group3},
                                  {"GRUPPE4", group4},
                                  {"ERDWIDERSTAND", resistance}});
    }
};

// Section 3: a design point; forces per metre of wall or per pile as the section says.
struct DesignPoint {
    static constexpr std::int16_t kSection = 3;
    float hdrucu = 0;            // pressure on the wall [kN/m²]
    float hdrucn = 0;            // pressure of the design state [kN/m²]
    float moment = 0;            // [kNm]
    float normal = 0, shear = 0; // [kN]
    float deflection = 0;        // [m]
    float depth = 0;             // [m]
    bool operator==(const DesignPoint &) const = default;
    template <class Io> int slots(Io &io) {
        return io.reals("PUNKT", {{"HDRUCU", hdrucu},
                                  {"HDRUCN", hdrucn},
                                  {"M", moment},
                                  {"N", normal},
                                  {"Q", shear},
                                  {"W", deflection},
                                  {"TIEFE", depth}});
    }
};

// The section forces at one extreme.
struct ForceSet {
    float m = 0, n = 0, q = 0;
    bool operator==(const ForceSet &) const = default;
};

// Section 3, after its points: the extremes of moment and shear with the forces that go with them.
struct Extremes {
    ForceSet max_moment, max_shear, min_moment, min_shear;
    bool operator==(const Extremes &) const = default;
    template <class Io> int slots(Io &io) {
        return io.reals("EXTREMA", {{"MMAX", max_moment.m},
                                    {"N_MMAX", max_moment.n},
                                    {"Q_MMAX", max_moment.q},
                                    {"QMAX", max_shear.q},
                                    {"M_QMAX", max_shear.m},
                                    {"N_QMAX", max_shear.n},
                                    {"MMIN", min_moment.m},
                                    {"N_MMIN", min_moment.n},
                                    {"Q_MMIN", min_moment.q},
                                    {"QMIN", min_shear.q},
                                    {"M_QMIN", min_shear.m},
                                    {"N_QMIN", min_shear.n}});
    }
};

// Section 4: a support of the wall (forces per metre of wall; RNULL where a value does not apply).
struct SupportEntry {
    static constexpr std::int16_t kSection = 4;
    float preload = 0;                 // [kN/m]
    float force = 0;                   // [kN/m]
    float displacement_at_preload = 0; // [mm]
    float displacement = 0;            // [mm]
    float level = 0;                   // depth [m]
    std::int16_t number = 0;           // support number, INULL for head and toe
    char letter = ' ';                 // "K" head, "A" anchor, "S" strut, "R" toe force, "F" fixed toe
    bool operator==(const SupportEntry &) const = default;
    template <class Io> int slots(Io &io) {
        if (int st = io.reals("STUETZUNG", {{"VORSPANNUNG", preload},
                                            {"KRAFT", force},
                                            {"WEGVOR", displacement_at_preload},
                                            {"WEG", displacement},
                                            {"TIEFE", level}});
            st != 0)
            return st;
        if (int st = io.integer("NUMMER", number); st != 0)
            return st;
        return io.letter("ZEICHEN", letter);
    }
};

// One section of the file: its code says which of the rows it holds.
struct ErgSection {
    std::int16_t code = 0;
    std::vector<SubgradePoint> subgrade;  // section 1
    std::vector<PressurePoint> pressures; // section 2
    std::vector<DesignPoint> design;      // section 3, then
    Extremes extremes;                    //   its extremes
    float head_moment = 0;                // section 4 before
    std::vector<SupportEntry> supports;   //   its entries
    bool operator==(const ErgSection &) const = default;
};

// The largest count of a section.
inline constexpr int kMaxErgRows = 200;

namespace erg_detail {
template <class Io, class Row> int rows(Io &io, std::vector<Row> &rows, std::int16_t count) {
    rows.resize(static_cast<std::size_t>(count));
    for (Row &r : rows)
        if (int st = r.slots(io); st != 0)
            return st;
    return 0;
}
inline std::size_t row_count(const ErgSection &s) {
    switch (s.code) {
    case SubgradePoint::kSection:
        return s.subgrade.size();
    case PressurePoint::kSection:
        return s.pressures.size();
    case DesignPoint::kSection:
        return s.design.size();
    default:
        return s.supports.size();
    }
}
} // namespace erg_detail

// The records of one section, from its code on; for the writer, the reader and the text form alike.
// An unknown code is a damaged file, a count beyond kMaxErgRows a count beyond its bound.
template <class Io> int erg_section_plan(Io &io, ErgSection &s) {
    if (int st = io.integer("ABSCHNITT", s.code); st != 0)
        return st;
    if (s.code < SubgradePoint::kSection || s.code > SupportEntry::kSection)
        return plat::kIoFraming;
    auto count = static_cast<std::int16_t>(erg_detail::row_count(s));
    if (int st = io.integer("ANZAHL", count); st != 0)
        return st;
    if (count < 0 || count > kMaxErgRows)
        return kInputCountBeyondBound;
    switch (s.code) {
    case SubgradePoint::kSection:
        return erg_detail::rows(io, s.subgrade, count);
    case PressurePoint::kSection:
        return erg_detail::rows(io, s.pressures, count);
    case DesignPoint::kSection:
        if (int st = erg_detail::rows(io, s.design, count); st != 0)
            return st;
        return s.extremes.slots(io);
    default:
        if (int st = io.real("KOPFMOMENT", s.head_moment); st != 0)
            return st;
        return erg_detail::rows(io, s.supports, count);
    }
}

} // namespace tovu
