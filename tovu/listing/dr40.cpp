// Echo of the soil layers of one side: names, soil values, passive wall friction and cohesion,
// earth-pressure coefficients, the subgrade table of side 1 and the section through the soil.
#include "tovu/listing/drawing.h"
#include "tovu/listing/echo.h"
#include "tovu/listing/echo_lines.h"
#include "tovu/listing/stage_print.h"
#include "tovu/listing/texts.h"

#include "incl/berme.h"
#include "incl/boden.h"
#include "incl/const.h"
#include "incl/eindat.h"
#include "incl/erddr1.h"
#include "incl/gracom.h"
#include "korlib5w/graphics.h"

#include <algorithm>
#include <vector>

namespace tovu {

namespace {

float degrees(float radians) {
    return radians / konst.RAD;
}

// The rows of the layer tables of a side: which layers are listed under which number, and the
// thickness the first row after a renumbering shows.
struct LayerRow {
    int layer, number;
    float thickness;
};

// Side 2 lists the layers of its table below the berm (the ground that rises behind the wall,
// DH(1) of berme, stands above depth 0 on the excavation side): the layers inside it are left out,
// the numbering starts again below it, and a layer reaching into it shows only its part below.
std::vector<LayerRow> layer_rows(int s) {
    std::vector<LayerRow> rows;
    const int n = boden.IANZS(s);
    const bool berm = s == 2 && berme.DH(1) > 0;
    float top = berm ? -berme.DH(1) : 0;
    int number = 0;
    bool add_above = false;
    for (int i = 1; i <= n; ++i) {
        const float bottom = top + boden.DZ(i, s);
        float shown = boden.DZ(i, s);
        if (berm) {
            float unused = 0;
            std::int16_t klass = 0, ierr = 0;
            Chkzbm(top, bottom, 0.001f, unused, klass, ierr);
            if (klass > 3) {
                top = bottom;
                continue;
            }
            if (klass > 0) {
                number = 0;
                add_above = klass == 2;
            }
        }
        if (add_above && number == 0)
            shown += top; // the depth above depth 0 the layer began at (negative)
        rows.push_back({i, ++number, shown});
        top = bottom;
    }
    return rows;
}

// The name table of side 2 starts below a rise of the ground that the input gives.
std::vector<LayerRow> name_rows(int s) {
    std::vector<LayerRow> rows;
    const bool rise = s == 2 && eindat.EKEP(10) == 1 && eindat.EREP(5) > 0;
    float sum = rise ? -eindat.EREP(5) : 0;
    int number = 0;
    for (int i = 1; i <= boden.IANZS(s); ++i) {
        sum += boden.DZ(i, s);
        if (!rise || sum > 0)
            rows.push_back({i, ++number, boden.DZ(i, s)});
    }
    return rows;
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

void Chkzbm(float TOP, float BOTTOM, float TOL, float &DEPTH, std::int16_t &KLASS, std::int16_t &IERR) {
    IERR = BOTTOM < TOP - TOL ? 1 : 0;
    DEPTH = std::max(TOP, 0.0f);
    if (BOTTOM <= TOL)
        KLASS = 4; // inside the berm
    else if (TOP < -TOL)
        KLASS = 2; // from inside the berm to below its foot
    else if (TOP <= TOL)
        KLASS = 1; // starting at the berm's foot
    else
        KLASS = 0; // below the berm
}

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
        blank_line();
        return;
    }
    text_line(1102);
    blank_line();
    table_head(0, 722);
    for (const LayerRow &r : name_rows(s)) {
        keep(-1);
        field_at(1, "(I5,6X,A25)", {r.number, eindat.ESNAM(r.layer, s).view()});
        emit();
    }
    const std::vector<LayerRow> rows = layer_rows(s);

    keep(7);
    text_line(723);
    blank_line();
    table_head(724, 725);
    for (const LayerRow &r : rows) {
        keep(-1);
        const int i = r.layer;
        auto prop = [&](esch::Property p) { return eindat.ESCH(p)(i, s); };
        field_at(1, "(I5,4X,6(F9.2))",
                 {r.number, r.thickness, prop(esch::friction_angle), degrees(boden.DELA(i, s)),
                  prop(esch::cohesion), prop(esch::unit_weight), prop(esch::buoyant_unit_weight)});
        emit();
    }
    bottom_layer_note(s);
    blank_line();
    table_head(726, 727);
    for (const LayerRow &r : rows) {
        keep(-1);
        const int i = r.layer;
        field_at(1, "(I5,6X,A9,3X,A4,1X,2(F9.2))",
                 {r.number, "", "", degrees(boden.DELP(i, s)), boden.CP(i, s)});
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
        text_into(kopf.TKOPF1, 731, 54);
        text_into(kopf.TKOPF2, 732, 54);
    }
    Tbkopf();
    for (const LayerRow &r : rows) {
        keep(-1);
        const int i = r.layer;
        field_at(1, "(I5)", {r.number});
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
