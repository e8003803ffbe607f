// The listing row and the result record 500 of one design point of the bending design.
#include "Program/Qel/engine/design.h"
#include "Program/Qel/engine/mrverr.h"
#include "Program/Qel/engine/putdat.h"

#include "platform/runtime/format.h"

#include <string>
#include <vector>

namespace miravo {

namespace {
constexpr const char *kHead =
    "(/,10X,'S C H N I T T K R A E F T E  [KN,M]    BIEGE - B E M E S ','S U N G  [CM2]',/,5X,"
    "'__#=15.4.1.2(RNDMOM)_*=15.4.1.3(POSMF)_@=15.4.1.4(NEGMF)_$','=15.4.1.2(RNDNG)_',/,5X,"
    "'FLD__ABSZ__STYP__Q-MAX__M-MAX__M-MIN_BM-MAX__BM-MIN__AS-U_','DS_AB_AS-O_DS_AB_')";

// Point texts of the rows 1..14 and their kind codes ("STUE" 0, "ANSN" 1, "H/2 " 2, "MIMF" 3, "MAMF" 4).
constexpr const char *kText[14] = {"STUE", "ANSN", "ANSN", "H/2 ", "H/2 ", "MAMF", "MAMF",
                                   "MIMF", "MIMF", "H/2 ", "H/2 ", "ANSN", "ANSN", "STUE"};
constexpr int kKind[14] = {0, 1, 1, 2, 2, 4, 4, 3, 3, 2, 2, 1, 1, 0};

// The point kind as listed: an end whose h/2 point lies nearer the support axis than the face has the
// two texts of its rows exchanged.
int listed_row(const Engine &e, int row, int k) {
    // Only the text and the kind are exchanged; prsnbm still reads the values from the row's own
    // place in the table.
    if (e.cbuff.flag_left(k) && (row == 2 || row == 4))
        return row == 2 ? 4 : 2;
    if (e.cbuff.flag_right(k) && (row == 10 || row == 12))
        return row == 10 ? 12 : 10;
    return row;
}
} // namespace

// The sign refers to the legend in the table heading. The marker is a double, so 0.1 is added
// before the cut to an integer, and a value outside 0 to 4 prints as blank.
std::string marker_text(double marker) {
    static const char *texts[5] = {" ", "#", "*", "@", "$"};
    const int m = static_cast<int>(marker + 0.1);
    return (m >= 0 && m <= 4) ? texts[m] : " ";
}

std::string crack_text(int v) {
    // Both forms are three characters wide to fit the A3 columns of the row.
    return v != 0 ? plat::fmt_i(v, 3) : std::string("  -");
}

// Lists and stores one of the 14 rows; row must lie in 1 to 14 because it indexes the text tables.
// Listing and record are independent: the row is printed only with risse set, the record is
// written whenever results are on, even for a row the listing leaves out. A nonzero flag adds the
// steel areas and bars.
void prsnbm(Engine &e, int row, WTable &w, int k, CrackRecord &riss, int flag) {
    Trc(e, "prsnbm");
    const int shown = listed_row(e, row, k);
    const char *text = kText[shown - 1];
    // An inner row with x = 0 counts as unused. The two support rows are exempt, since the left
    // one has x = 0 by nature.
    const bool print = row == 1 || row == 14 || w(row, 1) != 0;
    const int row_lines = e.cbieg.risse ? 1 : 0;
    table_row(e, e.cbemz.head_pending, kHead, 5, row_lines, [&] {
        if (!e.cbieg.risse || !print || !listing_kept(e))
            return;
        Arr<std::string, 4> r;
        // A value above 999 does not fit three characters and is listed as a dash; the record
        // below still gets the number itself.
        for (int i = 1; i <= 4; ++i)
            r(i) = crack_text(riss(i) > 999 ? 0 : riss(i));
        const std::string m5 = marker_text(w(row, 9)), m10 = marker_text(w(row, 11));
        // Support-side rows show both moments. Rows 6 and 7 belong to the largest field moment and
        // rows 8 and 9 to the smallest, so the columns of the other moment hold dashes there.
        if (row <= 5 || row >= 10) {
            std::vector<plat::FmtArg> items;
            // Only the first and last row name the span; the other format has 2X in place of I2,
            // which keeps the columns aligned.
            if (row == 1 || row == 14)
                items.push_back(k);
            for (plat::FmtArg a :
                 {plat::FmtArg(w(row, 1)), plat::FmtArg(text), plat::FmtArg(w(row, 4)),
                  plat::FmtArg(w(row, 3)), plat::FmtArg(w(row, 2)), plat::FmtArg(w(row, 5)),
                  plat::FmtArg(m5.c_str()), plat::FmtArg(w(row, 10)), plat::FmtArg(m10.c_str())})
                items.push_back(a);
            // Bottom steel comes first, as in the heading, so riss(3) and riss(4) go before
            // riss(1) and riss(2). Without flag the row ends after BM-MIN.
            if (flag)
                for (plat::FmtArg a :
                     {plat::FmtArg(w(row, 7)), plat::FmtArg(r(3).c_str()), plat::FmtArg(r(4).c_str()),
                      plat::FmtArg(w(row, 6)), plat::FmtArg(r(1).c_str()), plat::FmtArg(r(2).c_str())})
                    items.push_back(a);
            const char *f = (row == 1 || row == 14) ? "(5X,I2,F7.3,2X,A4,F7.1,2F7.1,2(F7.1,A),2(F5.1,2A3))"
                                                    : "(5X,2X,F7.3,2X,A4,F7.1,2F7.1,2(F7.1,A),2(F5.1,2A3))";
            listing_fmt(e, f, std::span<const plat::FmtArg>(items));
        } else if (row <= 7) {
            listing_fmt(e, "(5X,2X,F7.3,2X,A4,F7.1,F7.1,'     --',F7.1,A,'     --',1X,2(F5.1,2A3))",
                        {w(row, 1), text, w(row, 4), w(row, 3), w(row, 5), m5.c_str(), w(row, 7),
                         r(3).c_str(), r(4).c_str(), w(row, 6), r(1).c_str(), r(2).c_str()});
        } else {
            listing_fmt(e, "(5X,2X,F7.3,2X,A4,F7.1,'     --',F7.1,'     --',1X,F7.1,A,2(F5.1,2A3))",
                        {w(row, 1), text, w(row, 4), w(row, 2), w(row, 10), m10.c_str(), w(row, 7),
                         r(3).c_str(), r(4).c_str(), w(row, 6), r(1).c_str(), r(2).c_str()});
        }
    });
    if (e.cmrv.result_on) {
        // kind follows the exchanged text, while point_kind keeps the kind of the row itself; the
        // two differ only where listed_row has swapped a pair.
        qel::DesignPointRecord rec{.span = k,
                                   .kind = kKind[shown - 1],
                                   .x = w(row, 1),
                                   .q_max = w(row, 4),
                                   .m_max = w(row, 3),
                                   .m_min = w(row, 2),
                                   .bm_max = w(row, 5),
                                   .m_permanent = w(row, 8),
                                   .rule_bm_max = w(row, 9),
                                   .bm_min = w(row, 10),
                                   .rule_bm_min = w(row, 11),
                                   .point_kind = double(kKind[row - 1])};
        // Without a design the bar and steel fields keep their defaults, so the record then holds
        // forces and moments only.
        if (flag) {
            rec.top_bar = riss(1);
            rec.top_spacing = riss(2);
            rec.bottom_bar = riss(3);
            rec.as_bottom = w(row, 7);
            rec.as_top = w(row, 6);
        }
        Putdat(e, rec);
    }
    Trcret(e);
}

} // namespace miravo
