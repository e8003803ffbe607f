// The print of the soil check of a slurry-trench panel in the stage results.
#include "tovu/listing/echo_lines.h"
#include "tovu/listing/stage_print.h"

#include "incl/const.h"
#include "incl/wasser.h"
#include "tovu/checks/sischl.h"

#include <algorithm>
#include <array>

namespace tovu {

namespace {

// The best wedge of every foot depth the check tried: depth, slip angle, the six forces and the
// safety; a wedge that does not push shows its safety as 999.99. A check of one depth step has
// nothing to add to the record.
void step_table() {
    const std::vector<SischlStep> &steps = sischr.STEP;
    if (steps.size() <= 1)
        return;
    keep(1);
    text_line(998);
    blank_line();
    table_head(999, 1000);
    for (const SischlStep &s : steps) {
        keep(-1);
        Clstr(kopf.ZEILE);
        const float eta = s.ETA >= -konst.RNULLT ? 999.99f : s.ETA;
        // a blank before every force keeps them apart; a line holds 72 characters
        field_at(1, "(F5.2,1X,F5.2,6(1X,F8.1),1X,F6.2)", {s.ZF, s.DEG, s.G, s.Q, s.T, s.E, s.S, s.W, eta});
        emit();
    }
    blank_line();
}

// Why the check gave no safety: a panel without wedges that push stands (a pass); a check that did
// not run says so and why, so that a missing check is never read as a passed one.
void no_safety_lines(std::int16_t ISTAT) {
    keep(2);
    switch (ISTAT) {
    case 1:
        text_line(996);
        return;
    case 2:
        text_line(1360);
        text_line(1361);
        return;
    case 3:
        text_line(1360);
        text_line(1362);
        return;
    default:
        text_line(1360);
        return;
    }
}

} // namespace

void Dr78(const float (&R)[13], std::int16_t ISTAT) {
    // The units follow the values of the check's record: panel length, unit weight of the
    // suspension, three depths and widths, the slip angle, then the forces.
    constexpr std::array<std::string_view, 12> units = {"[m]",  "[kN/m3]", "[m]",  "[m]",  "[m]",  "[Grad]",
                                                        "[kN]", "[kN]",    "[kN]", "[kN]", "[kN]", "[kN]"};
    const bool checked = ISTAT == 0 && R[12] > konst.RNULLT;
    Clstr(kopf.ZEILE);
    keep(1);
    text_line(994);
    blank_line();
    // without a result only the panel's own values: a foot depth of 0 would read as one found
    const int n = checked ? 12 : 3;
    for (int q = 1; q <= n; ++q) {
        text_at(981 + q, 1);
        literal_at(27, ":");
        number_at(29, "(F8.2)", R[q - 1]);
        literal_at(38, units[static_cast<std::size_t>(q - 1)]);
        emit();
        if (q == 3)
            blank_line();
    }
    if (wasser.ZW(1) < R[2]) {
        blank_line();
        keep(1);
        text_line(995);
    }
    blank_line();
    if (!checked) {
        no_safety_lines(ISTAT);
        return;
    }
    keep(1);
    text_at(965, 1);
    literal_at(27, ":");
    number_at(29, "(F5.2)", R[12]);
    emit();
    blank_line();
    if (R[12] < 1.0f) {
        keep(1);
        text_line(997);
        blank_line();
    }
    step_table();
}

} // namespace tovu
