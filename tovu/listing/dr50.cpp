// Echo of the loads: the table of surcharges on the soil with its legends, the load groups, the
// loads on the wall, the shares of the top-layer weight and of the load groups per layer, and the
// two load pictures. The surcharge table also serves the loads of each stage.
#include "tovu/listing/drawing.h"
#include "tovu/listing/echo.h"
#include "tovu/listing/echo_lines.h"

#include "Library/Msklib/shell/loadbind.h"
#include "incl/boden.h"
#include "incl/eindat.h"
#include "incl/gracom.h"
#include "incl/lagrup.h"
#include "incl/lasten.h"
#include "korlib5w/graphics.h"

#include <array>
#include <bitset>
#include <string>

namespace tovu {

namespace {

// Dr50 reads the print and drawing switches once, then runs its blocks in a fixed order: surcharge
// table, load groups, first picture, wall loads, second picture, layer shares. Each table walks
// 1-based arrays, fills the line by column position and emits it row by row. The two load tables
// also mark every code they meet in a bitset, so that legend can explain just those codes below
// the table. Drlast works by itself too: its part and kind select a slice of the surcharge list.
constexpr std::array<std::string_view, 7> kKindCodes = {"FL", "ST", "BV", "BH", "LS", "LP", "EL"};
constexpr std::array<std::string_view, 6> kWidthCodes = {"KO", "DO", "DM", "TR", "SK", "SF"};
constexpr std::array<std::string_view, 3> kLoadTypes = {"E", "V", "S"};
constexpr std::array<std::string_view, 4> kWallKinds = {"T", "H", "V", "M"};
constexpr std::array<std::string_view, 3> kWallTypes = {"E", "V", "W"};

// The binding tag of load LOAD of table PART into the 8 columns from COLUMN; false when unbound.
bool binding_tag(int part, int load, std::size_t column) {
    std::string tag(8, ' ');
    msk::Lwkenn(tag, 8, part, load, 1);
    // A tag still blank after Lwkenn means the load is unbound, and the line stays as it is.
    // Otherwise the tag overwrites its 8 columns, so callers must write the value first.
    if (plat::len_trim(tag) == 0)
        return false;
    literal_at(column, tag);
    return true;
}

// A legend: text HEAD at column 5 and, on the same and further lines, the text of each code used.
void legend(std::int32_t head, std::int32_t first, std::size_t count, const std::bitset<8> &used) {
    bool any = false;
    for (std::size_t c = 0; c < count; ++c) {
        if (!used[c])
            continue;
        // The head goes out once, on the line of the first code used, because emit comes after
        // both texts. With no code used, neither head nor blank line appears.
        if (!any) {
            keep(1);
            text_at(head, 5);
        }
        any = true;
        // Bit c belongs to text first + c: in the surcharge table, kind 7 sets bit 6 and gets text
        // 824 + 6 = 830.
        text_at(first + static_cast<std::int32_t>(c), 25);
        emit();
    }
    if (any)
        blank_line();
}

// The width code of surcharge I: from its distribution kind, shifted past the codes of the
// distributed kinds, "DM" for a strip with a load centre.
int width_code(int i) {
    // Kind 0 gives 1 (KO). Kind 1 gives 2 (DO), or 3 (DM) when ZP exceeds 0.01. Kind 2 starts at 3
    // and is raised to 4 (TR), which keeps 3 free for DM. Kind 5 would give 7, which the caller's
    // range check drops.
    int c = lasten.KBLA(i) + 1;
    if (c > 2)
        ++c;
    else if (c == 2 && lasten.ZP(i) > 0.01f)
        ++c;
    return c;
}

void wall_loads() {
    keep(1);
    text_line(735);
    blank_line();
    table_head(736, 737);
    std::bitset<8> kinds, types;
    bool tagged = false;
    msk::Lwinit(1, 2, 8, 1);
    for (int i = 1; i <= lasten.IANZLW; ++i) {
        keep(-1);
        const int art = lasten.LWART(i);
        field_at(1, "(I5,3X,A2)", {i, art >= 0 && art <= 3 ? kWallKinds[static_cast<std::size_t>(art)] : ""});
        // Kind 0 lists four values from column 22. The other kinds list one load value and one
        // ZALW, and kind 3 is shown with its sign reversed.
        if (art == 0)
            field_at(22, "(4(F8.2))", {lasten.ZALW(i), lasten.ZELW(i), lasten.HALW(i), lasten.HELW(i)});
        else
            field_at(14, "(4(F8.2))", {art == 3 ? -lasten.ELAST(i) : lasten.ELAST(i), lasten.ZALW(i)});
        // The tag replaces the load value in columns 14 to 21, so this has to follow field_at.
        // Kind 0 has no value in those columns and is never looked up.
        if (art != 0 && binding_tag(2, i, 14))
            tagged = true;
        const int typ = lasten.LWTYP(i);
        if (typ >= 1 && typ <= 3) {
            literal_at(59, kWallTypes[static_cast<std::size_t>(typ - 1)]);
            types.set(static_cast<std::size_t>(typ - 1));
        }
        if (art >= 1 && art <= 4)
            kinds.set(static_cast<std::size_t>(art - 1));
        emit();
    }
    msk::Lwverw();
    blank_line();
    legend(738, 739, 4, kinds);
    legend(743, 744, 3, types);
    // One record after the legends covers all tagged rows; its number 2 is the part passed to
    // binding_tag, as 1 is for the surcharges.
    if (tagged) {
        kopf.ZEILE = "$LAUE 2";
        emit();
        blank_line();
    }
}

void layer_shares() {
    keep(1);
    text_line(747);
    blank_line();
    if (boden.IASCH > 0) {
        keep(1);
        text_line(748);
        blank_line();
    }
    table_head(749, 750);
    // A group gets its column filled only if at least one load refers to it. The range check also
    // keeps set within the four bits.
    std::bitset<4> groups;
    for (int k = 1; k <= lasten.IANZL; ++k)
        if (lasten.LAGR(k) >= 1 && lasten.LAGR(k) <= 4)
            groups.set(static_cast<std::size_t>(lasten.LAGR(k) - 1));
    for (int i = 1; i <= boden.IANZS(1); ++i) {
        keep(-1);
        field_at(1, "(I5,1X,A25)", {i, eindat.ESNAM(i, 1).view()});
        // Shares are stored as fractions and printed times 100, so 0.25 appears as 25.00. A share
        // of 0.01 or less leaves the column blank.
        if (boden.TKFAKE(i) > 0.01f)
            number_at(32, "(F7.2)", boden.TKFAKE(i) * 100);
        for (int d = 1; d <= 4; ++d)
            if (groups[static_cast<std::size_t>(d - 1)] && boden.TKFAKL(i, d) > 0.01f)
                number_at(static_cast<std::size_t>(39 + 7 * (d - 1)), "(F7.2)", boden.TKFAKL(i, d) * 100);
        emit();
    }
    blank_line();
}

void load_picture(std::int32_t part) {
    // The unary plus turns each lambda into a plain function pointer, which cannot carry a
    // captured part; hence one lambda for each picture.
    plot_block(
        part == 1 ? +[] { Plasta(1); } : +[] { Plasta(2); }, 1);
}

} // namespace

void Drlast(std::int16_t PART, std::int16_t KIND) {
    // The list holds four consecutive slices: part 1 kind 1, part 1 kind 2, part 2 kind 1, part 2
    // kind 2. With IANZLE = 2, IANZLS(1) = 1, IANZLS(2) = 1 and IANZL = 6 they are 1-2, 3-3, 4-5
    // and 6-6.
    int first = 1, last = 0;
    if (PART == 1) {
        first = KIND == 1 ? 1 : lasten.IANZLE + 1;
        last = KIND == 1 ? lasten.IANZLE : lasten.IANZLE + lasten.IANZLS(1);
    } else {
        first = KIND == 1 ? lasten.IANZLE + lasten.IANZLS(1) + 1 : lasten.IANZL - lasten.IANZLS(2) + 1;
        last = KIND == 1 ? lasten.IANZL - lasten.IANZLS(2) : lasten.IANZL;
    }
    // An empty slice has last = first - 1 and leaves before anything is written, heading included.
    if (last < first)
        return;
    Clstr(kopf.ZEILE);
    keep(KIND == 1 ? 1 : 4);
    // the second text starts behind the first ("Lasten" or "Weitere Lasten")
    std::size_t p = KIND == 1 ? 21 : 16;
    text_at(KIND == 1 ? 815 : 816, 1);
    text_at(817, p);
    p += 15;
    text_at(PART == 1 ? 798 : 799, p);
    emit();
    blank_line();
    if (KIND == 2) {
        text_line(818);
        text_line(819);
        text_line(820);
        blank_line();
    }
    Clstr(kopf.TKOPF1);
    Clstr(kopf.TKOPF2);
    text_into(kopf.TKOPF1, 821);
    kopf.TKOPF2 = "   Nr.   Art    [m]     [m]     [m]  ";
    kopf.TKOPF2.set_sub(38, 80, "[kN/m(2)] vert.   Typ  Gruppe");
    text_into(kopf.TKOPF2, 822);
    Tbkopf();

    std::bitset<8> kinds, widths, types;
    bool tagged = false;
    msk::Lwinit(1, 2, 8, 1);
    for (int i = first; i <= last; ++i) {
        keep(-1);
        const int art = lasten.LART(i);
        const std::string_view code =
            art >= 1 && art <= 7 ? kKindCodes[static_cast<std::size_t>(art - 1)] : "";
        // The printed number restarts at 1 in each slice, while the arrays and binding_tag need
        // the index i into the whole list.
        field_at(1, "(I5,4X,A2,1X,4(F8.2))",
                 {i - first + 1, code, lasten.ZKLA(i), lasten.XALA(i), lasten.XELA(i), lasten.QLA(i)});
        if (art >= 1 && art <= 7)
            kinds.set(static_cast<std::size_t>(art - 1));
        // Only kind 7 is looked up for a binding. Its tag covers columns 37 to 44, where QLA has
        // just been written.
        if (art == 7 && binding_tag(1, i, 37))
            tagged = true;
        // Kind 1 loads and the slices of kind 2 show no width code, and so add nothing to the
        // width legend.
        if (art > 1 && KIND == 1) {
            const int c = width_code(i);
            if (c >= 1 && c <= 6) {
                literal_at(50, kWidthCodes[static_cast<std::size_t>(c - 1)]);
                widths.set(static_cast<std::size_t>(c - 1));
            }
        }
        const int typ = lasten.LTYP(i);
        if (typ >= 1 && typ <= 3) {
            literal_at(57, kLoadTypes[static_cast<std::size_t>(typ - 1)]);
            types.set(static_cast<std::size_t>(typ - 1));
        }
        if (lasten.LAGR(i) > 0)
            field_at(63, "(I2)", {static_cast<std::int32_t>(lasten.LAGR(i))});
        emit();
    }
    msk::Lwverw();
    blank_line();
    legend(823, 824, 7, kinds);
    legend(831, 832, 6, widths);
    legend(838, 839, 3, types);
    if (tagged) {
        kopf.ZEILE = "$LAUE 1";
        emit();
        blank_line();
    }
}

void Dr50() {
    const bool print = print_switch(5), draw = drawing_switch(5);
    // Either switch alone calls for the heading, so pictures without tables still get one.
    if (print || draw)
        Drkopf(5, 0);
    Clstr(kopf.ZEILE);
    if (print) {
        Drlast(1, 1);
        if (lagrup.IANZG > 0) {
            keep(1);
            text_line(733);
            blank_line();
            keep(1);
            std::size_t p = 1;
            // Each group takes 19 columns, starting at 1, 20, 39 and 58. The next start, 77, fails
            // the width test, so at most four groups are listed.
            for (int g = 1; g <= lagrup.IANZG && p + 15 <= 80; ++g) {
                text_at(734, p);
                field_at(p + 9, "(I1)", {g});
                text_at(lasten.LGULG(g) == 0 ? 124 : 125, p + 12);
                p += 19;
            }
            emit();
            blank_line();
        }
    }
    if (draw && surface_load_drawing())
        load_picture(1);
    if (print && lasten.IANZLW > 0)
        wall_loads();
    if (draw && wall_load_drawing())
        load_picture(2);
    if (print && (boden.IANZTK > 0 || boden.IASCH > 0))
        layer_shares();
}

} // namespace tovu
