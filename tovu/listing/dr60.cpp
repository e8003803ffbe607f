// Echo of the supports: depth, distance, stiffness, prestress, kind, inclination, anchor length
// values and the system sketch.
#include "tovu/listing/drawing.h"
#include "tovu/listing/echo.h"
#include "tovu/listing/echo_lines.h"

#include "incl/const.h"
#include "incl/gracom.h"
#include "incl/grube.h"
#include "korlib5w/graphics.h"

#include <cmath>

namespace tovu {

// Lists the supports 1 to IAL, one row each, when the print switch is on, and adds the sketch when
// the drawing switch is on and there is at least one support. Optional values at or below their
// threshold leave their columns blank. A support with KAL = 0 also gets its angle and up to three
// further values; other kinds end after the kind text.
void Dr60() {
    const bool print = print_switch(7), draw = drawing_switch(7);
    if (print || draw)
        Drkopf(7, 0);
    Clstr(kopf.ZEILE);
    if (print) {
        table_head(751, 752);
        for (int i = 1; i <= grube.IAL; ++i) {
            keep(-1);
            const float c = std::cos(grube.WAL(i));
            field_at(1, "(I2,2(F7.2))", {i, grube.ZAL(i), grube.VAL(i) * 100});
            // Stiffness is divided by the squared cosine of the angle, the prestress below by the
            // cosine once. At 60 degrees the cosine is 0.5, so 100 is listed as 400 and 200
            // respectively.
            if (grube.CAL(i) > 0.0001f)
                number_at(18, "(F9.2)", grube.CAL(i) / (c * c));
            if (grube.PVAL(i) > 0.0001f)
                number_at(28, "(F7.2)", grube.PVAL(i) / c);
            text_at(grube.KAL(i) == 0 ? 338 : 339, 36);
            if (grube.KAL(i) == 0) {
                number_at(42, "(F7.2)", grube.WAL(i) / konst.RAD);
                if (grube.SALMIN(i) > konst.RNULLT)
                    number_at(50, "(F5.2)", grube.SALMIN(i));
                if (grube.DALZ(i) > 0.0001f)
                    number_at(56, "(F5.2)", grube.DALZ(i));
                if (grube.FAL(i) > 0.0001f)
                    number_at(62, "(F5.2)", grube.FAL(i));
            }
            emit();
        }
        blank_line();
    }
    if (draw && grube.IAL > 0) {
        plot_block([] { Paufla(11); }, 3);
    }
}

} // namespace tovu
