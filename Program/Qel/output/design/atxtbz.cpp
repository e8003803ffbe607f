// Design values per section: for every design point of the engine's design-point file the
// coefficient kh of the depth, the relative moment and the two further coefficients of the section
// design, positive moments on the bottom-reinforcement half of the line, negative on the top half.
#include "Program/Qel/output/design/design.h"

#include "Library/Msklib/shell/openan.h"
#include "Program/Qel/Qel0123/services.h"
#include "Program/Qel/output/design/listing.h"
#include "platform/runtime/channel.h"
#include "platform/runtime/cp850_literal.h"
#include "platform/runtime/format.h"

#include <cmath>

namespace qel {

using namespace design;
using namespace plat::literals;

namespace {

constexpr int kZwischChannel = 19;

// The head of block 509: its fifth value is the number of the last head line.
void head(int unit) {
    const Block b = fetch(509);
    control(26, 0);
    line(unit, "");
    line(unit, "");
    control(9, b.N + 1);
    for (int k = 1; k < b.v4; ++k)
        line(unit, b.row(k));
    control(13, 0);
    for (int k = b.v4; k <= std::min(b.v5, b.N); ++k)
        line(unit, b.row(k));
    control(14, 0);
}

// One design point "(I2,11(1X,F15.7))": span, x, b1, b2, d1, d2, h, hs, the design moment [10 kNm],
// the two coefficients and -100 times the concrete strength.
struct DesignPoint {
    int j = 0;
    double x = 0, v[11] = {};
};

// The row of a design point, empty when its moment is too small to be designed or the section values
// cannot give kh (no width, depth or strength).
std::string point_row(const DesignPoint &p) {
    const double b = p.v[1], h = p.v[5], moment = p.v[7], strength = p.v[10] / -100;
    const int side = moment > 0.001 ? 1 : moment < -0.001 ? 2 : 0;
    if (side == 0 || b <= 0 || h <= 0 || strength <= 0)
        return {};
    const double A = 10 * std::fabs(moment);
    const double kh = 100 * h / std::sqrt(A / b), m = A / b / h / h / strength / 1000;
    const bool over = kh > 99.999;
    std::string row =
        side == 1
            ? plat::fmt_line("(I2,1X,F6.3,2X,4F6.3)", {p.j, p.x, over ? 99.999 : kh, m, p.v[8], p.v[9]})
            : plat::fmt_line("(I2,1X,F6.3,31X,4F6.3)", {p.j, p.x, over ? 99.999 : kh, m, p.v[8], p.v[9]});
    if (over)
        put(row, side == 1 ? 11 : 40, ">");
    return fit(row, 70);
}

// The file cannot serve: the table ends with a note instead of its rows, and the run goes on.
void note_unreadable(int unit, std::string_view why) {
    window_line(why);
    line(unit, "*** Bemessungswerte je Schnitt nicht vorhanden: ZWISCH.TMP nicht lesbar ***"_cp850);
}

} // namespace

void Atxtbz(int &unit, const plat::Text<8> &) {
    head(unit);
    int status = -1;
    msk::Openan(kZwischChannel, status, 10, "ZWISCH.TMP", 2, 1, 2, 0, 4, 0);
    if (status != 0) {
        note_unreadable(unit, "FEHLER BEIM OEFFNEN VON ZWISCH.TMP");
    } else {
        const int a = text_choice();
        const bool extension = a == 3 && (text_selected(7) || text_selected(10));
        const bool special_only = a == 3 && text_selected(7);
        // The special points do not change from one design point to the next: one list serves all.
        SpecialPoints special;
        build_special_points(special, extension ? 1 : 0);
        std::string previous(70, ' ');
        int previous_span = 0;
        std::string record;
        for (;;) {
            const int read = plat::channels().read_record(kZwischChannel, record);
            if (read == plat::kIoEof)
                break;
            DesignPoint p;
            if (read != 0 || plat::fmt_read(record, "(I2,11(1X,F15.7))",
                                            {p.j, p.x, p.v[1], p.v[2], p.v[3], p.v[4], p.v[5], p.v[6], p.v[7],
                                             p.v[8], p.v[9], p.v[10]}) != 0) {
                note_unreadable(unit, "FEHLER BEIM LESEN VON ZWISCH.TMP ");
                break;
            }
            std::string row = point_row(p);
            if (row.empty())
                continue;
            bool printable =
                !Txtgle(std::string_view(row).substr(3, 62), std::string_view(previous).substr(3, 62), 62);
            if (printable && special_only)
                printable = special.at(0, p.x, p.j, p.j);
            if (p.j == previous_span)
                blank(row, 1, 3);
            previous_span = p.j;
            if (printable)
                line(unit, row);
            previous = row;
        }
        plat::channels().close(kZwischChannel);
    }
    table_end();
}

} // namespace qel
