// Echo of the soil layers of one side: names, soil values, passive wall friction and cohesion,
// earth-pressure coefficients, the subgrade table of side 1 and the section through the soil.
#include "tovu/listing/drawing.h"
#include "tovu/listing/echo.h"
#include "tovu/listing/echo_lines.h"
#include "tovu/listing/stage_print.h"
#include "tovu/listing/texts.h"

#include "incl/boden.h"
#include "incl/const.h"
#include "incl/eindat.h"
#include "incl/erddr1.h"
#include "incl/gracom.h"
#include "korlib5w/graphics.h"
#include "tovu/earthpressure/pressure.h"

namespace tovu {

namespace {

float degrees(float radians) {
    return radians / konst.RAD;
}

// Where the thicknesses of the side's table are counted from: behind the wall from the highest
// ground point when the ground rises, otherwise, and always in front, from the wall head.
void table_reference(int s) {
    const float top = layer_table_top(s);
    keep(1);
    text_at(top < -0.001f ? kLayersFromRaisedGround : kLayersFromWallHead, 1);
    number_at(65, "(F6.2)", top);
    literal_at(72, "m");
    emit();
}

// The calculation carries the bottom layer down to depth 99; when its input thickness ends above,
// the table's thickness is not the one typed, and the listing says so.
void bottom_layer_note(int s) {
    const int n = boden.IANZS(s);
    if (n < 1)
        return;
    const float typed = eindat.ESCH(esch::thickness)(n, s);
    const float top = konst.R99 - boden.DZ(n, s);
    if (top + typed >= konst.R99 - 0.005f)
        return;
    keep(1);
    text_at(kBottomLayerCarriedDown, 1);
    number_at(65, "(F6.2)", typed);
    literal_at(72, "m");
    emit();
}

} // namespace

void Dr40(std::int16_t SIDE) {
    const int s = SIDE;
    const bool print = print_switch(s == 1 ? 3 : 4);
    if (print)
        Drkopf(static_cast<std::int16_t>(s + 2), 0);
    if (!print)
        return;
    Clstr(kopf.ZEILE);
    if (s == 2 && short_side2_soil()) {
        keep(2);
        text_line(720);
        text_line(721);
        table_reference(2);
        blank_line();
        return;
    }
    text_line(1102);
    blank_line();
    table_head(0, 722);
    // every layer as the calculation takes it: the layers in front of the wall are not shortened by a
    // rise of the ground behind it, their table starts at the wall head
    const int n = boden.IANZS(s);
    for (int i = 1; i <= n; ++i) {
        keep(-1);
        field_at(1, "(I5,6X,A25)", {i, eindat.ESNAM(i, s).view()});
        emit();
    }

    keep(7);
    text_line(723);
    blank_line();
    table_head(724, 725);
    for (int i = 1; i <= n; ++i) {
        keep(-1);
        auto prop = [&](esch::Property p) { return eindat.ESCH(p)(i, s); };
        field_at(1, "(I5,4X,6(F9.2))",
                 {i, boden.DZ(i, s), prop(esch::friction_angle), degrees(boden.DELA(i, s)),
                  prop(esch::cohesion), prop(esch::unit_weight), prop(esch::buoyant_unit_weight)});
        emit();
    }
    bottom_layer_note(s);
    table_reference(s);
    blank_line();
    table_head(726, 727);
    for (int i = 1; i <= n; ++i) {
        keep(-1);
        field_at(1, "(I5,6X,A9,3X,A4,1X,2(F9.2))", {i, "", "", degrees(boden.DELP(i, s)), boden.CP(i, s)});
        emit();
    }

    blank_line();
    keep(7);
    text_line(728);
    blank_line();
    const bool given = s == 1 && erddru.KART == 3;
    Clstr(kopf.TKOPF1);
    Clstr(kopf.TKOPF2);
    text_into(kopf.TKOPF1, 729);
    text_into(kopf.TKOPF2, 730);
    if (given) {
        text_into(kopf.TKOPF1, 731, 56); // beside the passive column, which ends at 53
        text_into(kopf.TKOPF2, 732, 56);
    }
    Tbkopf();
    for (int i = 1; i <= n; ++i) {
        keep(-1);
        field_at(1, "(I5)", {i});
        if (erddru.KMIN == 1)
            field_at(10, "(2(F7.2,2X))", {erddru.WAM(i, s)});
        field_at(static_cast<std::size_t>(11 + 9 * erddru.KE), "(2(F7.2,2X))", {erddru.WA(i, s)});
        field_at(47, "(2(F7.2,2X))", {erddru.WP(i, s)});
        if (given)
            field_at(
                56, "(2(F7.2,2X))",
                {eindat.ESCH(esch::given_diagram_top)(i, s), eindat.ESCH(esch::given_diagram_bottom)(i, s)});
        emit();
    }
    blank_line();
    if (s == 1)
        Drbete(1);
    if (s == 2 && drawing_switch(4)) {
        plot_block([] { Pschia(2, 1); }, 3);
    }
}

} // namespace tovu
