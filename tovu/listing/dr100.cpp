// The design print of a construction stage or of the envelope: the design parameters in the main
// listing, the result tables of the wall type in the detailed results.
#include "tovu/listing/design_print.h"
#include "tovu/listing/echo_lines.h"
#include "tovu/listing/setiqq.h"

#include "incl/aushub.h"
#include "incl/bemerg.h"
#include "incl/bemort.h"
#include "incl/bempar.h"
#include "incl/bettun.h"
#include "incl/eindat.h"
#include "incl/glloes.h"
#include "incl/grube.h"
#include "incl/rech1.h"
#include "incl/spund.h"
#include "incl/tovucm.h"
#include "tovu/design/sheetpile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace tovu {

namespace {

// The order is a contract: position 1 to 6 is the slot of a set within its design range, and each
// pair of neighbours shares a force, so (j + 1) / 2 gives 1 for N, 2 for M and 3 for Q. The merged
// labels take characters 1, 2 and 4 of a key, so each key needs four characters.
constexpr std::array<const char *, 6> kKeys = {"MAXN", "MINN", "MAXM", "MINM", "MAXQ", "MINQ"};
// Absolute tolerance in the unit of the compared force. A difference of exactly this much still
// counts as the same; depths are compared without tolerance.
constexpr float kSame = 0.001f;

// One row of a set table: the set and the label of the sets merged into it.
struct SetRow {
    // Index from 1 into the arrays of the design block, (range - 1) * 6 + slot. It is the first
    // set of a merged group, and the row prints that set's values.
    int k;
    std::string label;
};

// The rows of the set tables: every used set of a range, later sets of the range at the same depth
// with the same force of the set's family merged into it (the sheet-pile table also compares the
// shear force). The merge works on a copy of the set flags: the design block keeps its own.
std::vector<SetRow> set_rows(bool compare_shear) {
    std::vector<SetRow> rows;
    Bemerg::Flags open = bemerg.KPS;
    for (int k = 1; k <= bemort.IBER * 6; ++k) {
        // Zero covers both a slot the design left unused and a set that an earlier row has already
        // absorbed.
        if (open(k) == 0)
            continue;
        // For k = 9, j is 3 and m is 2: the MAXM set of the second range, compared by its moment.
        const int j = (k - 1) % 6 + 1, m = (j + 1) / 2;
        std::string label = kKeys[static_cast<std::size_t>(j - 1)];
        int merges = 0;
        for (int j2 = j + 1; j2 <= 6; ++j2) {
            // Steps back to the start of the range and on to slot j2, so a merge never crosses
            // into the next range: k = 9 and j2 = 5 give s = 11, the MAXQ set of range 2.
            const int s = k - j + j2;
            if (open(s) == 0 || bemerg.ZPS(s) != bemerg.ZPS(k))
                continue;
            // The family of the earlier set decides, not that of the candidate: a MAXN set absorbs
            // a MAXM set at its depth when the normal forces agree, even if the moments differ.
            // Without compare_shear a MAXQ set takes in MINQ at the same depth whatever their
            // shear forces are.
            if ((m == 1 && std::fabs(bemerg.NPS(k) - bemerg.NPS(s)) > kSame) ||
                (m == 2 && std::fabs(bemerg.MPS(k) - bemerg.MPS(s)) > kSame) ||
                (compare_shear && m == 3 && std::fabs(bemerg.QPS(k) - bemerg.QPS(s)) > kSame))
                continue;
            // Closing the absorbed set in the copy keeps it from opening a row of its own when k
            // reaches it.
            open(s) = 0;
            const std::string a = kKeys[static_cast<std::size_t>(j - 1)],
                              b = kKeys[static_cast<std::size_t>(j2 - 1)];
            // The first merge joins both keys, "MAXN" and "MINN" giving "MANMIN". From the second
            // merge on six characters cannot name all the sets, so the label turns blank but keeps
            // its width.
            label = ++merges == 1 ? a.substr(0, 2) + a[3] + b.substr(0, 2) + b[3] : "      ";
        }
        rows.push_back({k, label});
    }
    return rows;
}

// Depth and level of set K in the columns of a table.
void depth_columns(std::size_t depth_at, std::size_t level_at_col, float depth) {
    number_at(depth_at, "(F5.2)", depth);
    level_at(level_at_col, "(F6.2)", depth);
}

void labelled(const SetRow &r, std::size_t column) {
    literal_at(column, r.label);
}

// Composes the heading in the shared output line and hands back a copy, because both parts of the
// print need it and the line is overwritten in between. The line is cleared before and after, so
// no remnant reaches the next output.
std::string heading_line(std::int16_t n) {
    Clstr(kopf.ZEILE);
    // Text number and width of the wall type's name, indexed by KW. The width places what follows:
    // for KW = 1 it is 9, so the stage text starts in column 19 and the stage number in column 27.
    constexpr std::array<std::pair<std::int32_t, std::size_t>, 4> type = {
        {{59, 11}, {754, 9}, {755, 11}, {116, 9}}};
    const auto [text, l] = type[static_cast<std::size_t>(std::clamp<int>(grube.KW, 0, 3))];
    text_at(text, 1);
    literal_at(l + 1, "BEMESSUNG");
    text_at(1021, l + 1);
    if (n == 10) {
        text_at(1022, l + 10);
        field_at(l + 18, "(I2)", {tovucm.IAUS});
    } else {
        text_at(1023, l + 10);
    }
    const std::string line(kopf.ZEILE.view());
    Clstr(kopf.ZEILE);
    return line;
}

// Opens a part: the section mark goes out first, then the heading mark and the heading. All three
// pass through the one shared line, so each must be emitted before the next is assigned.
void part_head(const char *section, const std::string &heading) {
    kopf.ZEILE = section;
    emit();
    keep(16);
    blank_line();
    kopf.ZEILE = "$UEBER";
    emit();
    kopf.ZEILE = heading;
    emit();
    blank_line();
    blank_line();
}

// The shear design's heading names the formula of its variant: a concrete wall as a rectangle; bored
// piles as the full circle or as a rectangle of the chord width at the steel radius.
std::int32_t shear_heading(int kw) {
    // Zero means no shear design and takes the same text that stands for a switched-off IBIE or
    // IRIS in the parameter blocks.
    if (bempar.ISCHU == 0)
        return 1033;
    if (kw == 0)
        return 1043;
    return bempar.ISCHU == 1 ? 1044 : 1363;
}

// Writes the blocks that apply to the wall type and remembers whether there was one. Walls with KW
// up to 1 get at least the IBIE line, so the substitute text at the end can appear just for KW 2
// and 3 without entries in IASR.
void parameter_blocks(std::int16_t n) {
    bool printed = false;
    const int kw = grube.KW;
    if (kw <= 1 && eindat.stage.SBSW(1) == 1) {
        keep(7);
        text_line(1024);
        blank_line();
        // The header lines are filled piecewise, the second piece from column 34 for KW = 0 alone,
        // so both must start empty.
        Clstr(kopf.TKOPF1);
        Clstr(kopf.TKOPF2);
        text_into(kopf.TKOPF1, 1025);
        text_into(kopf.TKOPF2, 1027);
        if (kw == 0) {
            text_into(kopf.TKOPF1, 1026, 34);
            text_into(kopf.TKOPF2, 1028, 34);
        }
        Tbkopf();
        // The letters S and K are explained beside the first row that uses each: ranges K, S, K
        // carry the explanation in rows 1 and 2 and none in row 3.
        bool first_k = true, first_s = true;
        for (int r = 1; r <= bemort.IBER; ++r) {
            keep(-1);
            const bool s = bemort.IASS(r) == 1;
            field_at(1, "(4X,I2,5X,F5.2,11X,A1)", {r, bemort.BZ1(r), s ? "S" : "K"});
            level_at(19, "(F6.2)", bemort.BZ1(r));
            if (kw == 0)
                field_at(36, "(I2)", {static_cast<std::int32_t>(bemort.IBQ(r))});
            if (s ? first_s : first_k) {
                literal_at(45, s ? "S ... " : "K ... ");
                text_at(s ? 541 : 540, 51);
                (s ? first_s : first_k) = false;
            }
            emit();
        }
        blank_line();
        printed = true;
    }
    if (bemort.IASR != 0) {
        keep(7);
        text_line(1029);
        blank_line();
        table_head(1030, 1031);
        for (int l = 1; l <= bemort.IASR; ++l) {
            keep(-1);
            field_at(1, "(4X,I2,5X,F5.2,10X,F5.2)", {l, bemort.ZAS(l), bemort.BASR(l)});
            level_at(20, "(F6.2)", bemort.ZAS(l));
            emit();
        }
        blank_line();
        printed = true;
    }
    if (kw <= 1) {
        keep(1);
        text_at(1032, 1);
        text_at(bempar.IBIE == 0 ? 1033 : 1034, 24);
        emit();
        blank_line();
        printed = true;
    }
    if (kw == 0) {
        // Nine is the number of lines up to the closing text when the RKE line is among them;
        // without IRIS a single line follows.
        keep(bempar.IRIS != 0 ? 9 : 1);
        text_at(1035, 1);
        text_at(bempar.IRIS == 0 ? 1033 : 359, 23);
        emit();
        if (bempar.IRIS != 0) {
            auto value_line = [](std::int32_t text, std::size_t at, float v) {
                text_at(text, 1);
                number_at(at, "(F5.2)", v);
                emit();
            };
            value_line(1036, 53, bempar.WKCA);
            text_line(1037);
            value_line(1038, 49, bempar.RKZT);
            text_line(1037);
            if (bempar.RKE > 0)
                value_line(1039, 52, bempar.RKE);
            value_line(1040, 39, bempar.FAKZ);
            value_line(1041, 39, bempar.FAKL);
            text_line(1034);
            blank_line();
        }
        printed = true;
    }
    // The shear variant is named for a construction stage and left out for the envelope (n = 13).
    if (kw <= 1 && n == 10) {
        keep(1);
        text_at(1042, 1);
        text_at(shear_heading(kw), 24);
        emit();
        blank_line();
        printed = true;
    }
    if (!printed) {
        text_line(631);
        blank_line();
    }
}

// The class and group numbers of profile P of the table by its letters: the choice may span several
// classes and groups, and the line names the chosen profile's own. The input's numbers when a
// letter names none.
std::int16_t class_of(int p) {
    // The first class whose name begins with the profile's first letter wins. The bound keeps the
    // search inside the table if the count exceeds its size.
    for (int c = 1; c <= std::min<int>(spund.nf, SPUND_NMAX); ++c)
        if (spund.FNAM(c).sub(1, 1) == spund.p1(p).view())
            return static_cast<std::int16_t>(c);
    return static_cast<std::int16_t>(eindat.ESPN1);
}
std::int16_t group_of(int p) {
    for (int g = 1; g <= std::min<int>(spund.nart, SPUND_NMAX); ++g)
        if (spund.PART(g).sub(1, 1) == spund.p2(p).view())
            return static_cast<std::int16_t>(g);
    return static_cast<std::int16_t>(eindat.ESPN2);
}

void sheet_pile_data() {
    keep(1);
    text_line(1045);
    blank_line();
    const int p = bemerg.NSPPR;
    if (p >= 1) {
        Readsp(4, 0, static_cast<std::int16_t>(p));
        keep(2);
        const std::int16_t cls = class_of(p), grp = group_of(p);
        // The returned text lengths place the next piece with one blank between: a class text of
        // 10 characters puts the group in column 12, and a group text of 6 puts the profile in
        // column 19.
        const std::int32_t l1 = text_at(125 + cls, 1);
        const std::int32_t l2 = text_at(130 + grp, static_cast<std::size_t>(l1 + 2));
        std::int32_t first = 0;
        float code = 0;
        Setiqq(cls, grp, first, code);
        std::int16_t number = 0;
        Getspn(spund.p3(p), number);
        // The profile's number counts from 1 within the group's texts, so number 1 is the text
        // first itself. Without a number the profile's own designation is printed.
        if (number > 0)
            text_at(first + number - 1, static_cast<std::size_t>(l1 + l2 + 3));
        else
            literal_at(static_cast<std::size_t>(l1 + l2 + 3), spund.p3(p).view());
        emit();
        text_at(1046, 1);
        // the profile's mass [kg/m²] over the wall length, in t per metre of wall
        number_at(6, "(F7.2)", (rech.RTZ + aushub.ZF) * spund.RQ(p, 5) / 1000);
        text_at(1047, 33);
        emit();
        text_at(1048, 1);
        number_at(17, "(F7.2)", spund.RQ(p, 6));
        number_at(56, "(F8.1)", spund.RQ(p, 8));
    } else {
        keep(1);
        text_at(1049, 1);
    }
    // Both branches leave their last line pending, and it goes out here.
    emit();
    emit();
    // A negative value prints no remark; 1 selects the first text and other values from 0 up the
    // second.
    if (bemerg.KSPPR >= 0) {
        keep(1);
        text_line(bemerg.KSPPR == 1 ? 1156 : 1157);
    }
}

void concrete_tables() {
    table_head(1054, 1055);
    // Kept for the second table, so that both tables list the same sets in the same order.
    const std::vector<SetRow> rows = set_rows(false);
    for (const SetRow &r : rows) {
        const int k = r.k, b = bemerg.IBST(k);
        keep(-1);
        field_at(1, "(I2)", {static_cast<std::int32_t>(bemerg.IQPS(k))});
        depth_columns(4, 10, bemerg.ZPS(k));
        labelled(r, 17);
        kopf.ZEILE.set_sub(23, 80, plat::fmt_line("(F8.1,1X,F8.1)", {bemerg.NPS(k), bemerg.MPS(k)}));
        if (b == 0 || b == 1 || b == -2 || b == 12 || b == -1 || b == 11)
            kopf.ZEILE.set_sub(
                41, 80,
                plat::fmt_line("(2(F6.2,1X),1X,F3.1)", {bemerg.ASSA(k), bemerg.ASSI(k), bemerg.MUES(k)}));
        if (b == 1 || b > 10)
            kopf.ZEILE.set_sub(53, 80, plat::fmt_line("(A1,2X,F3.1)", {"*", bemerg.MUEB(k)}));
        // These result codes have no reinforcement to show: a text replaces the columns from 41
        // on, and it takes precedence over the crack-design values of the other branch.
        if (b == 2 || b == 3 || (b >= 6 && b <= 9)) {
            kopf.ZEILE.set_sub(41, 80, "");
            text_at(b == 2 ? 1056 : b == 3 ? 1057 : 1058, 41);
        } else if (bempar.IRIS == 1) {
            kopf.ZEILE.set_sub(
                41, 80,
                plat::fmt_line("(2(F6.2,1X),1X,F3.1)", {bemerg.ASKA(k), bemerg.ASKI(k), bemerg.MUEK(k)}));
        }
        emit();
    }
    if (bempar.IRIS != 1)
        return;
    Clstr(kopf.TKOPF1);
    Clstr(kopf.TKOPF2);
    blank_line();
    table_head(1152, 1153);
    for (const SetRow &r : rows) {
        const int k = r.k;
        keep(-1);
        field_at(1, "(I2)", {static_cast<std::int32_t>(bemerg.IQPS(k))});
        depth_columns(4, 10, bemerg.ZPS(k));
        labelled(r, 17);
        // A set flagged in IRST gets a text instead of its three values.
        if (bemerg.IRST(k) != 0)
            text_at(1059, 59);
        else
            kopf.ZEILE.set_sub(
                25, 80,
                plat::fmt_line("(2(F5.1,1X),F4.1)", {bemerg.DSRI(k), bemerg.SSRI(k), bemerg.WKRI(k)}));
        emit();
    }
}

void bored_pile_table() {
    table_head(1060, 1061);
    for (const SetRow &r : set_rows(false)) {
        const int k = r.k, b = bemerg.IBST(k);
        keep(-1);
        depth_columns(1, 7, bemerg.ZPS(k));
        labelled(r, 15);
        // Each piece is written through to column 80 and so replaces what stood to its right; the
        // pieces must therefore be added from left to right.
        kopf.ZEILE.set_sub(22, 80, plat::fmt_line("(F8.2,1X,F8.2)", {bemerg.NPS(k), bemerg.MPS(k)}));
        if (b == 0 || b == 1 || b == 4)
            kopf.ZEILE.set_sub(
                40, 80,
                plat::fmt_line("(2(F7.2,1X),F3.1)", {bemerg.ASBA(k), bemerg.ASBG(k), bemerg.MUES(k)}));
        if ((b == 0 || b == 1) && bemerg.ZHEB(k) > 0)
            kopf.ZEILE.set_sub(60, 80, plat::fmt_line("(F5.2)", {bemerg.ZHEB(k)}));
        if (b == 1)
            literal_at(65, "*");
        if (b == 2 || b == 3 || (b >= 6 && b <= 9)) {
            kopf.ZEILE.set_sub(40, 80, "");
            text_at(b == 2 ? 1056 : b == 3 ? 1057 : 1058, 40);
        }
        emit();
    }
}

// Sets the limit SIGZ beside the largest stress SIGMX of the same index. SIGMX must already be
// filled, which largest_stresses does at the start of Dr100.
void stress_line(std::int32_t text, int i) {
    text_at(text, 1);
    kopf.ZEILE.set_sub(28, 80, plat::fmt_line("(2(F7.2,6X))", {bempar.SIGZ(i), bemerg.SIGMX(i)}));
    emit();
}

// The bending stiffness at the largest deflection: that of the first element reaching below it.
float stiffness_at_largest_deflection() {
    // The comparison is strict, so a deflection on an element boundary takes the element below:
    // lower ends 2, 4 and 6 with ZWMAX = 4 give the third. If no element reaches deeper, the
    // wall's general stiffness stands in.
    for (int t = 1; t <= glloes.IKNOT; ++t)
        if (glloes.ZKOOR(2, t) > rech.ZWMAX)
            return glloes.STRAEG(t);
    return rech.EI;
}

void steel_values() {
    const int kw = grube.KW;
    // Four text lines and one stress line make 5; the other steel walls add two more stress lines.
    keep(kw == 3 ? 5 : 7);
    for (std::int32_t t = 1062; t <= 1065; ++t)
        text_line(t);
    stress_line(1066, 1);
    if (kw == 3) {
        blank_line();
        // The test for zero must come first, as EINEU is the divisor. A relative difference above
        // 0.0001 counts as changed: 50000 against 50010 gives about 0.0002 and prints the second
        // line.
        const bool changed = rech.EINEU != 0 && std::fabs(1 - rech.EI / rech.EINEU) > 0.0001f;
        const bool bedded = bettun.NBETTI(2) != 0 || bettun.KBIT(1) != 0;
        keep((changed ? 3 : 2) + (bedded ? 2 : 0));
        text_at(1067, 1);
        number_at(25, "(F6.2)", std::fabs(rech.WMAX));
        number_at(46, "(F8.2)", stiffness_at_largest_deflection() / 1000);
        emit();
        if (changed) {
            text_at(1068, 1);
            // Deflection is taken as inversely proportional to stiffness: 2.0 at EI = 40000
            // becomes 1.6 at EINEU = 50000.
            number_at(25, "(F6.2)", rech.EI * rech.WMAX / rech.EINEU);
            number_at(46, "(F8.2)", rech.EINEU / 1000);
            emit();
        }
        text_at(1069, 25);
        number_at(29, "(F6.2)", rech.ZWMAX);
        if (grube.KHNN == 1) {
            text_at(1070, 40);
            number_at(45, "(F6.2)", grube.HNN - rech.ZWMAX);
        }
        emit();
        if (bedded) {
            text_line(1071);
            text_line(1072);
        }
        return;
    }
    stress_line(1073, 2);
    stress_line(1074, 3);
    // One message is enough, however many of the three stresses exceed their limits, hence the
    // break.
    for (int i = 1; i <= 3; ++i) {
        if (bemerg.SIGMX(i) > bempar.SIGZ(i)) {
            keep(1);
            blank_line();
            text_line(bempar.IBTYP == 2 ? 1075 : 592);
            break;
        }
    }
}

// The condensed table of a soldier-pile wall, built before anything is printed.
struct CondensedTable {
    // Rows 1 to NDSCH of the design block belong to the table; all the arrays share the row index.
    SixLabels labels;
    SixValues Z, N, M, V, S1, S2, S3, S4;
};

// The largest stresses of the design before the print shows them: the condensed table of a
// soldier-pile wall, and for a sheet-pile wall the largest stress of any set.
void largest_stresses(CondensedTable &t) {
    if (grube.KW == 2) {
        SixKeys keys;
        for (int j = 1; j <= 6; ++j)
            keys(j) = kKeys[static_cast<std::size_t>(j - 1)];
        Ergbol(keys, t.labels, t.Z, t.N, t.M, t.V, t.S1, t.S2, t.S3, t.S4);
    } else if (grube.KW == 3) {
        // Starting from 0 and taking magnitudes makes compression count like tension, and leaves 0
        // when there is no range.
        float s = 0;
        for (int k = 1; k <= std::min<int>(bemort.IBER, MAX_RANGES) * 6; ++k)
            s = std::max(s, std::fabs(bemerg.SSRI(k)));
        bemerg.SIGMX(1) = s;
    }
}

void soldier_pile_tables(const CondensedTable &t) {
    const SixLabels &labels = t.labels;
    const SixValues &Z = t.Z, &N = t.N, &M = t.M, &V = t.V, &S1 = t.S1, &S2 = t.S2, &S3 = t.S3, &S4 = t.S4;
    // Both tables share depth, level and label columns and differ in their values; a null d leaves
    // out the fourth value column.
    auto rows = [&](const SixValues &a, const SixValues &b, const SixValues &c, const SixValues *d) {
        for (int i = 1; i <= bemerg.NDSCH; ++i) {
            keep(-1);
            field_at(1, "(1X,F5.2,10X,A6)", {Z(i), labels(i).view()});
            level_at(9, "(F6.2)", Z(i));
            field_at(23, "(3(1X,F8.2))", {a(i), b(i), c(i)});
            if (d)
                field_at(50, "(1X,F8.2)", {(*d)(i)});
            emit();
        }
    };
    table_head(1076, 1077);
    rows(N, M, V, nullptr);
    blank_line();
    table_head(1078, 1079);
    rows(S1, S2, S3, &S4);
}

void sheet_pile_table() {
    table_head(1080, 1081);
    for (const SetRow &r : set_rows(true)) {
        const int k = r.k;
        keep(-1);
        depth_columns(1, 9, bemerg.ZPS(k));
        labelled(r, 17);
        // The stress is multiplied by both factors here, while the largest stress in steel_values
        // is shown without them: 160 with a product of 1.5 appears as 240.
        kopf.ZEILE.set_sub(24, 80,
                           plat::fmt_line("(3(F8.2,1X))", {bemerg.NPS(k), bemerg.MPS(k),
                                                           bemerg.SSRI(k) * bempar.GAMF * bempar.GAMM}));
        emit();
    }
}

} // namespace

void Dr100(std::int16_t n) {
    // Keeps the index into the stage switches within 1 to 10 even if the stage number lies
    // outside.
    const int stage = std::clamp<int>(tovucm.IAUS, 1, 10);
    const bool stage_print = n == 10 && eindat.EDR100(stage) == 1 && eindat.stage.SBEM == 1;
    CondensedTable condensed;
    // Runs ahead of the switches because it also writes SIGMX, and for a soldier-pile wall NDSCH,
    // into the design block; these are thus set even when nothing is printed.
    largest_stresses(condensed);
    const bool main =
        (stage_print && eindat.EDRU(8) == 1) || (n == 13 && eindat.EDRU(10) == 1 && eindat.EHBEM == 1);
    const bool detail =
        (stage_print && eindat.EDRU(28) == 1) || (n == 13 && eindat.EDRU(30) == 1 && eindat.EHBEM == 1);
    // The main part names the design's settings; without the results that follow in the detail
    // part it would be a heading over nothing.
    if (!detail)
        return;
    const std::string heading = heading_line(n);
    if (main) {
        part_head("$AUSI", heading);
        parameter_blocks(n);
    }
    part_head("$AUSO", heading);
    const int kw = grube.KW;
    if (kw == 3)
        sheet_pile_data();
    blank_line();
    keep(1);
    if (kw <= 1) {
        text_at(1050, 1);
        text_at(kw == 0 ? 1051 : 1052, 21);
    } else {
        text_at(1053, 1);
    }
    emit();
    blank_line();
    if (kw == 0)
        concrete_tables();
    else if (kw == 1)
        bored_pile_table();
    else
        steel_values();
    blank_line();
    // The moment reduction belongs to a single stage, so the envelope print passes over it.
    if (n == 10 && aushub.KEAM == 1)
        Drmab();
    // Force tables close the print. The soldier-pile wall uses the table condensed at the start,
    // and concrete walls list their shear design when a variant is chosen.
    if (kw == 2)
        soldier_pile_tables(condensed);
    else if (kw == 3)
        sheet_pile_table();
    else if (bempar.ISCHU > 0)
        Drschu(rech.ZERG, rech.ITSCH, rech.NERG);
    blank_line();
}

} // namespace tovu
