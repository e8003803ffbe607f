// The given earth pressure of the stage that replaces the computed one, and the given earth
// resistance below the excavation level.
#include "tovu/listing/echo_lines.h"
#include "tovu/listing/stage_print.h"

#include "incl/erddr1.h"

namespace tovu {

namespace {

// Prints up to two tables of given values over the depth, each only when its switch, KVED or KVEW,
// is not 0. Dr72 writes the headings and the column head, then diagram_rows writes one line for
// each of the n points, counted from 1. The level column, HNN minus the depth, appears only when
// KHNN is 1.
void diagram_rows(const plat::Arr<float, NMAX_SIDE> &Z, const plat::Arr<float, NMAX_SIDE> &E, int n) {
    for (int i = 1; i <= n; ++i) {
        keep(-1);
        field_at(1, "(2X,F7.2)", {Z(i)});
        if (grube.KHNN == 1)
            field_at(10, "(2X,F7.2)", {grube.HNN - Z(i)});
        field_at(19, "(2X,F7.2)", {E(i)});
        emit();
    }
    blank_line();
}

} // namespace

void Dr72(std::int16_t) {
    Clstr(kopf.ZEILE);
    if (erddru.KVED != 0) {
        keep(2);
        text_line(912);
        blank_line();
        keep(erddru.KVED == 1 ? 1 : 4);
        if (erddru.KVED == 1) {
            text_line(913);
        } else if (erddru.KVED == 2) {
            for (std::int32_t t = 914; t <= 917; ++t)
                text_line(t);
        } else {
            text_line(1308);
            text_line(1309);
        }
        blank_line();
        table_head(918, 919);
        diagram_rows(erddru.ZDVOR, erddru.EDVOR, erddru.NDVOR);
    }
    if (erddru.KVEW != 0) {
        keep(3);
        text_line(920);
        text_line(922);
        blank_line();
        Clstr(kopf.TKOPF1);
        Clstr(kopf.TKOPF2);
        text_into(kopf.TKOPF1, 923);
        // The literal goes in before text 924; in the other order this assignment would wipe the
        // text.
        kopf.TKOPF2 = "    [m]     [m]    [kN/m2]";
        text_into(kopf.TKOPF2, 924);
        Tbkopf();
        diagram_rows(erddru.ZWVOR, erddru.EWVOR, erddru.NWVOR);
    }
}

} // namespace tovu
