// The shear-design table of a concrete wall in the detail part of the design print: the design
// points and the decisive sections between them, each with its forces, shear stresses and stirrups.
#include "tovu/listing/design_print.h"
#include "tovu/listing/lines.h"
#include "tovu/listing/numbers.h"

#include "incl/bemerg.h"
#include "incl/bemort.h"
#include "incl/bempar.h"
#include "incl/grube.h"
#include "incl/kopf.h"
#include "korlib5w/texts.h"
#include "platform/runtime/format.h"

#include <algorithm>
#include <cmath>

namespace tovu {

namespace {

// Prints the shear table by merging two lists that both run downwards: the design points and the
// decisive sections. Drschu walks the result points, and before each point's own row writes the
// sections reached by then, handing both kinds to write_row. Lines are built in the shared record
// kopf.ZEILE and sent by Laserd, so it has to be filled before each call. The table head is put
// out before the first row, and the chord block, where it applies, before the head.
constexpr float kSamePoint = 0.001f;

void put(std::size_t first, std::size_t last, const std::string &field) {
    kopf.ZEILE.set_sub(first, last, field);
}

// Values as they are printed: the caller has already divided the two stresses by 1000, while the
// forces and stirrups are passed on unchanged.
struct ShearRow {
    std::int32_t number;
    float depth, n, m, v;
    std::int32_t code;
    float tau0, taur, stirrups;
};

void write_row(const ShearRow &r) {
    Clstr(kopf.ZEILE);
    put(1, 8, plat::fmt_line("(I2,1X,F5.2)", {r.number, r.depth}));
    if (grube.KHNN == 1)
        put(10, 15, plat::fmt_line("(F6.2)", {grube.HNN - r.depth}));
    put(17, 80,
        plat::fmt_line("(3(F7.1,1X),I2,2(1X,F7.3),1X,F7.1)",
                       {r.n, r.m, r.v, r.code, r.tau0, r.taur, r.stirrups}));
    Laserd();
}

// The chord width of bored piles and the lever arm of every design range.
void chord_block() {
    Zzeil(5, 0);
    text_at(1090, 1);
    text_at(1091, 30);
    Laserd();
    text_at(1092, 1);
    put(24, 28, plat::fmt_line("(F5.2)", {bemerg.BKSCH}));
    Laserd();
    text_at(1093, 1);
    Laserd();
    text_at(1094, 1);
    for (std::int32_t r = 1; r <= bemort.IBER; ++r)
        put(8 * r + 5, 8 * r + 5, plat::fmt_line("(I1)", {r}));
    Laserd();
    text_at(1095, 1);
    // A range whose ZBER lies below -900 leaves its column blank. Other values print without their
    // sign: -0.45 in range 2 appears as 0.45 from column 19, below the range number in column 21.
    for (std::int32_t r = 1; r <= bemort.IBER; ++r)
        if (bemerg.ZBER(r) >= -900.0f)
            put(8 * r + 3, 8 * r + 8, plat::fmt_line("(F5.2)", {std::fabs(bemerg.ZBER(r))}));
    Laserd();
    Drlzei();
}

} // namespace

void Drschu(const plat::Arr<float, MAX_RESULT_POINTS> &ZERG,
            const plat::Arr<std::int16_t, MAX_RESULT_POINTS> &ITSCH, std::int16_t NERG) {
    Clstr(kopf.ZEILE);
    Zzeil(1, 0);
    text_at(1089, 1);
    Laserd();
    Drlzei();
    if (grube.KW == 1 && bempar.ISCHU == 2)
        chord_block();
    std::int32_t length = 0;
    kor::Holtxt(1096, kopf.TKOPF1, length);
    kor::Holtxt(1097, kopf.TKOPF2, length);
    Tbkopf();

    // The decisive sections come in pairs (1, s), (2, s) in the order of depth.
    std::int32_t r = 1, e = 1, s = 1, k = 0, rows = 0;
    // Steps through (1,1), (2,1), (1,2), (2,2) and so on; s grows after the second of a pair.
    auto next_section = [&e, &s] {
        if (e == 1) {
            e = 2;
        } else {
            e = 1;
            ++s;
        }
    };
    for (std::int32_t i = 1; i <= bemerg.NPSCH; ++i) {
        if ((ITSCH(i) & (1 | 8)) == 0)
            continue;
        // k counts just the flagged points and indexes the design results, while i indexes ZERG
        // and ITSCH. Flags 1, 0, 8, 9 give k = 1, 2, 3 for i = 1, 3, 4.
        ++k;
        // A point exactly on the boundary BZ1 still belongs to the range above, and r stays at
        // IBER once it gets there.
        if (bemort.BZ1(r) < ZERG(i))
            r = std::min<std::int32_t>(r + 1, bemort.IBER);
        const bool point_rows = bemort.IASS(r) == 0;
        while (s <= bemerg.NSBER) {
            const float x = bemerg.MSX(e, s);
            if (x < 0) {
                next_section();
                break;
            }
            // A section below this point waits for a later one, which keeps the rows in order of
            // depth.
            if (x > ZERG(i))
                break;
            // The point's own row covers a section at the same depth, such as 1.9995 against 2.0.
            // Where the range prints no point rows, the section is written instead.
            if (std::fabs(ZERG(i) - x) < kSamePoint && point_rows) {
                next_section();
                break;
            }
            // Counted before writing: with NERG = 2 the third row ends the whole table.
            if (++rows > NERG)
                return;
            // The section has no code of its own and takes that of the design point it is listed
            // before.
            write_row({.number = bemerg.MSK(e, s),
                       .depth = x,
                       .n = bemerg.MSN(e, s),
                       .m = bemerg.MSM(e, s),
                       .v = bemerg.MSQ(e, s),
                       .code = bemerg.KSCH(k),
                       .tau0 = bemerg.MST0(e, s) / 1000,
                       .taur = bemerg.MSTR(e, s) / 1000,
                       .stirrups = bemerg.MSAS(e, s)});
            next_section();
        }
        if (!point_rows)
            continue;
        if (++rows > NERG)
            return;
        write_row({.number = bemerg.KQSCH(k),
                   .depth = ZERG(i),
                   .n = bemerg.SGBEM(k, 1),
                   .m = bemerg.SGBEM(k, 2),
                   .v = bemerg.SGBEM(k, 3),
                   .code = bemerg.KSCH(k),
                   .tau0 = bemerg.TAU0(k) / 1000,
                   .taur = bemerg.TAUR(k) / 1000,
                   .stirrups = bemerg.ASBU(k)});
    }
}

} // namespace tovu
