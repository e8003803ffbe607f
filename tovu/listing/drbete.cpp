// The subgrade table of one side: the moduli along the depth, for the excavation side with the
// state of the subgrade in the stage.
#include "tovu/listing/echo_lines.h"
#include "tovu/listing/stage_print.h"

#include "incl/aushub.h"
#include "incl/bettun.h"
#include "incl/erddr1.h"
#include "incl/grube.h"

namespace tovu {

namespace {

// How far the depths of the subgrade table of SIDE lie below those of the wall.
float depth_offset(int side) {
    // Side 1 needs no shift. The value matters just to the level column, where Drbete adds it to
    // the depth before subtracting from the datum.
    if (side == 1)
        return 0;
    if (erddru.KER == 0 || (erddru.KER == 2 && aushub.KATYP < 2))
        return aushub.ZLN;
    // The first depth of side 2 is the reference. With ZAUS(2) = 5 and a first depth of -1 the
    // offset is 6, so the first row lands at -1 + 6 = 5. With a first depth of 0.5 the offset is
    // 4.5, but for KW 2 it stays 5 and that row lands at 5.5.
    const float first = bettun.ZBETTI(1, 2);
    if (grube.KW == 2)
        return first < 0 ? aushub.ZAUS(2) - first : aushub.ZAUS(2);
    return aushub.ZAUS(2) - first;
}

void side2_state() {
    keep(1);
    const bool b1 = bettun.KBIT(1) == 1, b2 = bettun.KBIT(2) == 1;
    // Both flags set give 801, the first alone 802, the second alone 804, neither 803.
    text_line(b1 && b2 ? 801 : b1 ? 802 : b2 ? 804 : 803);
    blank_line();
    if (bettun.KBEW > 0) {
        keep(2);
        text_line(805);
        text_line(806);
    }
    if (bettun.KBAUS > 0) {
        keep(3);
        text_line(807);
        text_line(bettun.KBAUS == 1 ? 808 : 809);
        text_line(810);
    }
    if (bettun.KBEW > 0 || bettun.KBAUS > 0)
        blank_line();
}

void head(int side) {
    Clstr(kopf.TKOPF1);
    Clstr(kopf.TKOPF2);
    text_into(kopf.TKOPF1, 811);
    std::size_t c = 24;
    if (grube.KHNN == 1) {
        kopf.TKOPF1.set_sub(28, 80, "t");
        c = 32;
    }
    if (side == 2)
        text_into(kopf.TKOPF1, 812, c);
    text_into(kopf.TKOPF2, 813);
    if (grube.KHNN == 1)
        text_into(kopf.TKOPF2, 814, 27);
    if (side == 2) {
        // The tail of the first heading line is copied before it is cleared, then continues on the
        // second line from column c. Text 813 must already be there, or writing it later would
        // overwrite the moved part.
        const std::string moved(kopf.TKOPF1.sub(c + 18));
        kopf.TKOPF2.set_sub(c, 80, moved);
        kopf.TKOPF1.set_sub(c + 18, 80, "");
    }
    Tbkopf();
}

} // namespace

void Drbete(std::int16_t SIDE) {
    const int side = SIDE;
    const int n = bettun.NBETTI(side);
    // Side 1 without rows prints nothing; side 2 without rows still prints its title and state if
    // KBIT(1) is not 0, and stops before the table.
    if (n == 0 && (side == 1 || bettun.KBIT(1) == 0))
        return;
    Clstr(kopf.ZEILE);
    const float d = depth_offset(side);
    keep(1);
    text_at(800, 1);
    if (n > 0)
        text_at(side == 1 ? 798 : 799, 20);
    emit();
    blank_line();
    if (side == 2)
        side2_state();
    if (n <= 0)
        return;
    head(side);
    for (int r = 1; r <= n; ++r) {
        keep(-1);
        field_at(1, "(2(3X,F7.2))", {bettun.BETTI(r, side) / 1000, bettun.ZBETTI(r, side)});
        if (grube.KHNN == 1)
            field_at(21, "(2(3X,F7.2))", {grube.HNN - (bettun.ZBETTI(r, side) + d)});
        emit();
    }
    blank_line();
}

} // namespace tovu
