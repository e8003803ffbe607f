// The print of the deep slip-surface check of the anchors: required and reached safety, the
// anchors with their lengths and forces, the anchors of each slip body, the messages per anchor,
// and the depth drawing.
#include "tovu/listing/drawing.h"
#include "tovu/listing/echo_lines.h"
#include "tovu/listing/stage_print.h"

#include "incl/aushub.h"
#include "incl/const.h"
#include "incl/erddr1.h"
#include "incl/gracom.h"
#include "incl/grube.h"
#include "incl/nachwe.h"
#include "incl/rech1.h"
#include "incl/tiefan.h"
#include "incl/tovucm.h"
#include "korlib5w/graphics.h"

#include <cmath>
#include <cstdlib>

namespace tovu {

namespace {

// Dr80 first fills the tiefan arrays for the drawing, whatever the switches say, then prints the
// tables if stage switch 8 is on and draws if switch 9 is on, under one common page head. INDAH
// turns the stage's running number j into a support number i, and the results are stored under i.
// A value at or below RNULLT counts as undefined and leaves its column blank.
bool defined(float v) {
    return v > konst.RNULLT;
}

void anchor_table() {
    table_head(1124, 1125);
    for (int j = 1; j <= aushub.IANZA; ++j) {
        const int i = aushub.INDAH(j);
        if (i < 1 || i > grube.IAL || grube.KAL(i) == 1)
            continue;
        keep(-1);
        const float c = std::cos(grube.WAL(i));
        field_at(1, "(I2,1X,F5.2)", {i, grube.ZAL(i)});
        level_at(10, "(F6.2)", grube.ZAL(i));
        number_at(17, "(F6.2)", grube.WAL(i) / konst.RAD);
        if (defined(nachwe.algz(i)))
            number_at(24, "(F7.2)", nachwe.algz(i));
        // Dividing by the cosine turns PAN into the force along the anchor: 100 at 60 degrees
        // prints 200.00. A cosine of 0 prints 0 instead of dividing.
        number_at(32, "(F7.2)", c != 0 ? rech.PAN(i) / c : 0.0f);
        if (defined(nachwe.alg(i)))
            number_at(40, "(F7.2)", nachwe.alg(i));
        if (defined(nachwe.sitg(i)) && rech.PAN(i) > 0)
            number_at(48, "(F7.2)", nachwe.sitg(i));
        number_at(56, "(F7.2)", grube.FAL(i));
        emit();
    }
    blank_line();
    table_head(1126, 1127);
    for (int j = 1; j <= aushub.IANZA; ++j) {
        const int i = aushub.INDAH(j);
        if (i < 1 || i > grube.IAL || grube.KAL(i) == 1)
            continue;
        keep(-1);
        field_at(1, "(I5)", {i});
        std::size_t col = 8;
        // Entries of 0 are skipped without moving the column, so 3, 0, -5 print as 3 at column 8
        // and 5 at column 16, the sign dropped.
        for (int k = 1; k <= 10 && col + 4 <= 80; ++k) {
            const int entry = nachwe.ikenna(i, k);
            if (entry == 0)
                continue;
            field_at(col, "(I5)", {std::abs(entry)});
            col += 8;
        }
        emit();
    }
    blank_line();
    constexpr std::array<std::int32_t, 4> messages = {1129, 1116, 1130, 1131};
    for (int i = 1; i <= grube.IAL; ++i) {
        const int code = nachwe.ifank(i);
        // This loop runs over the support numbers themselves, not through INDAH. Codes 1 to 4 pick
        // the text at code - 1, so code 2 prints text 1116; other codes print nothing.
        if (grube.KAL(i) == 1 || code < 1 || code > 4)
            continue;
        keep(1);
        text_at(1128, 1);
        field_at(11, "(I2)", {i});
        text_at(messages[static_cast<std::size_t>(code - 1)], 15);
        emit();
    }
    blank_line();
}

} // namespace

void Dr80(std::int16_t) {
    // The anchors of the check drawing: the force along the anchor times its factor, the length
    // the check found and its safety, which a support force that is not positive does not have.
    tiefan.force.fill(0);
    // Supports skipped below keep force 0 and an undefined length and safety, not the values of an
    // earlier call.
    tiefan.length.fill(konst.RNULL);
    tiefan.safety.fill(konst.RNULL);
    for (int j = 1; j <= aushub.IANZA; ++j) {
        const int i = aushub.INDAH(j);
        // Stricter than the tables, which leave out only KAL 1: here any KAL other than 0 is
        // skipped.
        if (i < 1 || i > grube.IAL || grube.KAL(i) != 0)
            continue;
        const float c = std::cos(grube.WAL(i));
        tiefan.force(i) = c != 0 ? rech.PAN(i) * grube.FAL(i) / c : 0.0f;
        tiefan.length(i) = nachwe.alg(i);
        tiefan.safety(i) = rech.PAN(i) > 0 ? nachwe.sitg(i) : konst.RNULL;
    }
    const bool table = stage_switch(8), drawing = stage_switch(9);
    if (table || drawing)
        Drkopf(9, static_cast<std::int16_t>(tovucm.IAUS));
    Clstr(kopf.ZEILE);
    if (table) {
        keep(2);
        text_at(1119, 1);
        number_at(25, "(F5.2)", nachwe.etatg);
        emit();
        text_at(1120, 1);
        number_at(34, "(F5.2)", rech.ZQ0);
        emit();
        blank_line();
        if (erddru.KE != 1) {
            keep(3);
            text_line(1121);
            text_line(1122);
            text_at(1123, 1);
            number_at(43, "(F6.3)", nachwe.pfak);
            emit();
            blank_line();
        }
        anchor_table();
    }
    if (drawing) {
        plot_block(Ptiefe, 3);
    }
}

} // namespace tovu
