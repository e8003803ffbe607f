// Deflection table: per span the largest deflection under service load, elastic and after creep in
// states I and II with the probable value, in mm; the live-load arrangement they stand for, and notes
// where only the elastic value could be given.
#include "Program/Qel/output/design/design.h"

#include "Program/Qel/Qel0123/listed_number.h"
#include "Program/Qel/output/design/listing.h"
#include "Program/Qel/output/results.h"
#include "incl/m03.h"
#include "platform/runtime/cp850_literal.h"
#include "platform/runtime/format.h"

#include <cmath>
#include <vector>

namespace qel {

using namespace design;
using namespace plat::literals;

void Atxtzu(int &unit) {
    if (text_choice() == 0)
        return;
    std::vector<DeflectionRecord> rows;
    GroupReader reader;
    reader.group_as<DeflectionRecord>([&](const DeflectionRecord &r) { rows.push_back(r); });
    if (rows.empty())
        return;
    heading(unit, 65, 66);
    bool other_shape = false, assumptions = false;
    for (const DeflectionRecord &r : rows) {
        const int j = r.span;
        const double x = r.x;
        // in mm, numbered as the record's slots
        double mm[9] = {0,
                        0,
                        1000 * r.elastic,
                        1000 * r.state1_start,
                        1000 * r.state1_end,
                        1000 * r.state2_start,
                        1000 * r.state2_end,
                        1000 * r.probable_start,
                        1000 * r.probable_end};
        bool beyond_elastic = false;
        for (int k = 3; k <= 8; ++k)
            beyond_elastic = beyond_elastic || std::fabs(mm[k]) >= 0.0001;
        const bool only_span = std::fabs(mm[2]) <= 0.049;
        for (double &v : mm)
            v = signless_zero(v, 1);
        std::string row;
        if (beyond_elastic) {
            row = plat::fmt_line("(I2,F8.3,7F8.1)", {j, x, mm[2], mm[3], mm[5], mm[7], mm[4], mm[6], mm[8]});
        } else {
            const int cs = j >= 1 && j <= kMaxSpans ? m03.cs(j) : 0;
            const int type = cs >= 1 && cs <= kMaxSections ? m03.type(cs) : 0;
            (type >= 4 ? other_shape : assumptions) = true;
            row = only_span ? plat::fmt_line("(I2)", {j}) : plat::fmt_line("(I2,F8.3,F8.1)", {j, x, mm[2]});
        }
        line(unit, fit(row, 66));
    }
    control(15, 0);
    // the engine lists every span under its own governing arrangement, not the full load
    const Block arrangement = fetch(140);
    for (int k = 1; k <= arrangement.N; ++k)
        line(unit, arrangement.row(k));
    if (other_shape) {
        line(unit, "Berechnung nach H.240 ist nur für Rechteck u. ob.Plattenbalken "_cp850);
        line(unit, "geregelt! Evtl. Ersatzquerschnitte in Zweitberechnung verwenden."_cp850);
    }
    if (assumptions) {
        line(unit, "Annahmen für die Berechnung nach H.240 sind nicht eingehalten."_cp850);
        line(unit, "z.B. Die Stellen für max. Moment und max. Durchbiegung weichen"_cp850);
        line(unit, "zu stark voneinander ab (Kragarm). "_cp850);
    }
    control(26, 1);
}

} // namespace qel
