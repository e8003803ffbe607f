// The design listing of the output division points: every used point of every member designed for its
// smallest and largest design moment, one line of the design-point file "ZWISCH.TMP" per section
// design, a listing row and the result record 510 per point.
#include "Program/Qel/engine/design.h"
#include "Program/Qel/engine/member.h"
#include "Program/Qel/engine/miravo.h"
#include "Program/Qel/engine/mrverr.h"
#include "Program/Qel/engine/putdat.h"

#include "platform/runtime/format.h"
#include "platform/runtime/replace_file.h"

#include <algorithm>
#include <cmath>

namespace miravo {

namespace {
constexpr const char *kSntbemHead =
    "(/,10X,'S C H N I T T K R A E F T E  [KN,M]   BIEGE - B E M E S ','S U N G  [CM2]',/,10X,"
    "'__#=15.4.1.2(RNDMOM)_*=15.4.1.3(POSMF)_@=15.4.1.4(NEGMF)_$','=15.4.1.2(RNDNG)______',/,10X,"
    "'FLD___ABSZ__STYP___Q-ZUMX____M-MAX____M-MIN__BEM-MOM__AS-U','__DS__AS__AS-O__DS__AS')";
constexpr const char *kStbmprHead =
    "(/,10X,'S C H N I T T K R A E F T E  [KN,M]   BIEGE - B E M E S S',' U N G  [CM2]',/,4X,"
    "'__#=15.4.1.2(RNDMOM)_*=15.4.1.3(POSMF)_@=15.4.1.4(NEGMF)_$','=15.4.1.2(RNDNG)___',/,4X,"
    "'FL__ABSZ__Q-MAX__Q-MIN__M-STD__M-MAX__M-MIN_BM-MAX__BM-MIN','___AS-U_DS__AS-O_DS')";
constexpr double kCrack = 6.9999998807907104; // the single-precision 0.7 / 0.1

// Writes the design-point file as far as it goes: a new file beside the old one, renamed over it, so
// the output program never reads a half-written file. Also called before a fatal end. A file that
// cannot be written ends the run with its message.
void write_zwisch(Engine &e) {
    // zwisch_open limits this to the time between the start and end of sntbem, while the buffer
    // belongs to the current run.
    if (!e.argum.run_files || !e.cbemz.zwisch_open)
        return;
    const std::string path = run_path(e, "ZWISCH.TMP");
    if (const int st = plat::replace_file(path, e.cbemz.zwisch))
        end_unwritable(path, st);
}

} // namespace

// Takes each member's table of output points, counts its used rows, decides for each whether a
// section design is due and passes it to stbmpr. The lines for the design-point file gather in
// memory meanwhile and are written once after the last member, or earlier if a design fails.
void sntbem(Engine &e) {
    Trc(e, "sntbem");
    stage_echo(e, "    SNTBEM");
    const int n = e.cstab.nstab;
    e.cbemz.head_pending = 1;
    e.cbemz.zwisch.clear();
    e.cbemz.zwisch_open = true;
    for (int k = 1; k <= n; ++k) {
        // The output point tables lie behind the n tables of the support sections, hence the
        // offset n.
        const WTable table = e.cbuff.scratch[n + k - 1];
        const bool fl = rounded_support(e, k, k == 1), fr = rounded_support(e, k + 1, k == n);
        int nb = 0;
        // Lays out the member's section breakpoints; their count nb goes on to stbmpr for finding
        // the section at each point.
        qsbtyp(e, static_cast<int>(e.cstab.ftyp(k) + 0.1), e.cstab.flae(k), static_cast<int>(e.cstab.fq1(k)),
               static_cast<int>(e.cstab.fq2(k)), static_cast<int>(e.cstab.fqr(k)), e.cstab.fvl(k),
               e.cstab.fvr(k), nb);
        if (e.cmrv.test_print) {
            listing_fmt(e, "(1X,'STABQUERSCHNITT VON STAB',I3)", {k});
            for (int i = 1; i <= nb; ++i)
                listing_fmt(e, "(1X,I3,F6.2,I3)", {i, e.cqabsz.qabx(i), e.cqabsz.qabs(i)});
        }
        int m = 1;
        // The first row may lie at abscissa 0, but every further used row has a positive one.
        // Abscissas 0, 1.5, 3, 0 give m = 3. Testing m < 60 first keeps the access inside the
        // table.
        while (m < 60 && table(m + 1, 1) > 0)
            ++m;
        const bool free_a = e.caufl.kinda == 2, free_e = e.caufl.kinde == 2;
        for (int r = 1; r <= m; ++r) {
            // A nonzero flag asks for a design. Inner points always get one; the first and last
            // points follow the rounded_support result of their support, except at the support
            // next to a free-ended member, where the design is always made.
            int flag = 1;
            if (r == 1)
                flag = ((k == 2 && free_a) || (k == n && free_e)) ? 1 : fl;
            else if (r == m)
                flag = ((k == n - 1 && free_e) || (k == 1 && free_a)) ? 1 : fr;
            // A positive largest design moment calls for a design even where the support rule
            // would skip it.
            if (table(r, 8) > 0.001)
                flag = 1;
            PointRow row{};
            for (int c = 1; c <= 11; ++c)
                row(c) = table(r, c);
            stbmpr(e, row, nb, flag, k);
        }
        if (!e.cbems.itraeg)
            table_row(e, e.cbemz.head_pending, kSntbemHead, 5, 1,
                      [&] { listing_fmt(e, "(10X,3X,33('- '))", {}); });
    }
    // Must precede the reset of zwisch_open, since write_zwisch does nothing once the flag is
    // false.
    write_zwisch(e);
    e.cbemz.zwisch_open = false;
    Trcret(e);
}

// Handles one point: finds the section, designs it for the smallest and the largest design moment,
// checks cracks if asked, then lists and records the result. Without a design the steel areas and
// crack values stay zero.
void stbmpr(Engine &e, const PointRow &row, int n, int flag, int k) {
    Trc(e, "stbmpr");
    CrackRecord riss{};
    double as_o = 0, as_u = 0;
    const bool girder = e.cbems.itraeg != 0;
    // The marks cross over in their columns: column 9 belongs to the smallest design moment in
    // column 7, column 10 to the largest in column 8.
    const std::string mark_min = girder ? " " : marker_text(row(9)),
                      mark_max = girder ? " " : marker_text(row(10));
    const double x = row(1), bm_min = row(7), bm_max = row(8), m_std = row(2);
    bool designed = false;
    double b = 0, hh = 0, b0 = 0, d = 0, hso = 0, hsu = 0, bu = 0, du = 0;
    int typ = 0;
    if (flag) {
        liqpol(e, k, n, x, b, hh, b0, d, typ, hso, hsu, bu, du);
        designed = typ != 5;
    }
    if (designed) {
        // Case 1 has no positive moment, case 3 no negative one, case 2 has both signs. So (-40,
        // 0) is case 1, (0, 30) and (0, 0) are case 3, and (-40, 25) is case 2.
        const int kase = (bm_min <= 0 && bm_max <= 0 && !(bm_min == 0 && bm_max == 0)) ? 1
                         : (bm_min >= 0 && bm_max >= 0)                                ? 3
                                                                                       : 2;
        // the concrete area and lever arm of the design of each sign, for that sign's crack check
        double area_neg = 0, z_neg = 0, area_pos = 0, z_pos = 0;
        bool negative = false, positive = false;
        // one section design; the areas go to the compressed and the tension side of the moment
        auto design = [&](double moment, double h, double hs, double &tension, double &compression,
                          double &area, double &z) {
            SectionDesign s;
            design_section(e, "(1X,'IQUER B1 B2 D1 D2 H HS',I3,6F10.4)", typ, b, b0, hh, d, moment, h, hs, s,
                           bu, du);
            area = s.area;
            const double ms = s.ms, as1 = s.as1, as2 = s.as2, kx = s.kx, kz = s.kz;
            const int fail = s.fail;
            const auto &bb = s.bb, &dd = s.dd;
            if (e.cmrv.test_print)
                listing_fmt(e, "(1X,'MS FE FES',3F12.5)", {ms, as1, as2});
            // Appended before the failure test, because the file written on failure has to contain
            // this line too.
            for (const std::string &line :
                 plat::fmt_write("(I2,11(1X,F15.7))",
                                 {k, x, bb(1), bb(2), dd(1), dd(2), h, hs, ms, kx, kz, -e.cbems.betar * 100}))
                e.cbemz.zwisch += line + "\r\n";
            if (fail) {
                write_zwisch(e); // the file keeps the designs made so far, the failed one included
                mrverr(e, -5001);
            }
            // The larger area counts, not the sum, since the two moments do not act together. If
            // the negative moment needs 6 cm² at the top and the positive one 2 cm² there in
            // compression, 6 remains.
            tension = std::max(tension, as1);
            compression = std::max(compression, as2);
            // From m to cm for the crack check: h 0.55 and kz 0.9 give 49.5.
            z = h * kz * 100;
        };
        // Tension is at the top, so the static height is taken off the top steel distance: hh 0.60
        // and hso 3 cm give 0.57 m. The top area is therefore passed as tension and the bottom one
        // as compression.
        if (kase != 3 && bm_min != 0) {
            design(bm_min, hh - hso * 0.01, hsu * 0.01, as_o, as_u, area_neg, z_neg);
            negative = true;
        }
        // The mirror image for tension at the bottom. In case 2 it runs after the negative design
        // and raises the same two areas. A zero moment is never designed.
        if ((kase == 3 || kase == 2 || bm_min == 0) && bm_max != 0) {
            design(bm_max, hh - hsu * 0.01, hso * 0.01, as_u, as_o, area_pos, z_pos);
            positive = true;
        }
        // Comes after both designs, because each check is given the final top and bottom areas.
        if (e.cbieg.risse && (negative || positive)) {
            int d1 = 0, d2 = 0, s1 = 0, s2 = 0;
            if (negative) {
                // Turns cm² of steel into percent of the concrete area: 0.18 m² is 1800 cm², so 9
                // cm² makes 0.5 %.
                const double ratio = 100.0 / (area_neg * 10000);
                // The check uses 0.7 of the design moment, or the permanent moment if that is more
                // negative: -100 and -50 give -70, while -100 and -80 give -80.
                Riss(e, k, x, m_std, hh * 100, hso, hsu, as_o, as_o * ratio,
                     std::min(0.1 * bm_min * kCrack, m_std), 0.0, z_neg, as_u, as_u * ratio, 0.0, 0.0, z_neg,
                     hh * 100 - hso, hh * 100 - hsu, d1, d2, s1, s2);
                riss(1) = d1;
                riss(2) = s1;
            }
            // Only the bottom results d2 and s2 are taken here, as only d1 and s1 are above, so
            // neither check overwrites the other's side.
            if (positive) {
                const double ratio = 100.0 / (area_pos * 10000);
                Riss(e, k, x, m_std, hh * 100, hso, hsu, as_o, as_o * ratio, 0.0, 0.0, z_pos, as_u,
                     as_u * ratio, std::max(0.1 * bm_max * kCrack, m_std), 0.0, z_pos, hh * 100 - hso,
                     hh * 100 - hsu, d1, d2, s1, s2);
                riss(3) = d2;
                riss(4) = s2;
            }
        }
    }
    if (!girder)
        table_row(e, e.cbemz.head_pending, kStbmprHead, 5, 1, [&] {
            if (!listing_kept(e))
                return;
            // The member number is printed at abscissa 0 only; elsewhere blanks of the same width
            // keep the columns aligned. The list of items has to follow the same choice.
            const char *lead = x == 0 ? "(4X,I2," : "(4X,2X,";
            std::vector<plat::FmtArg> items;
            if (x == 0)
                items.push_back(k);
            for (plat::FmtArg a :
                 {plat::FmtArg(x), plat::FmtArg(row(6)), plat::FmtArg(row(4)), plat::FmtArg(row(2)),
                  plat::FmtArg(row(5)), plat::FmtArg(row(3)), plat::FmtArg(bm_max), plat::FmtArg(mark_max),
                  plat::FmtArg(bm_min), plat::FmtArg(mark_min)})
                items.push_back(a);
            const std::string r3 = crack_text(riss(3)), r1 = crack_text(riss(1));
            std::string f = std::string(lead) + "F6.3,5F7.1,2(F7.1,A)";
            // The steel columns and their four items are added together, so format and list stay
            // matched; a point without a design ends after its moments.
            if (designed) {
                f += ",2(F6.1,A3)";
                for (plat::FmtArg a :
                     {plat::FmtArg(as_u), plat::FmtArg(r3), plat::FmtArg(as_o), plat::FmtArg(r1)})
                    items.push_back(a);
            }
            listing_fmt(e, f + ")", std::span<const plat::FmtArg>(items));
        });
    // Written for every point, designed or not, and in girder mode too, where the listing row
    // above is left out.
    if (e.cmrv.result_on) {
        qel::OutputPointRecord rec{.span = k,
                                   .top_bar = riss(1),
                                   .top_spacing = riss(2),
                                   .bottom_bar = riss(3),
                                   .bottom_spacing = riss(4),
                                   .x = x,
                                   .q_max = row(6),
                                   .q_min = row(4),
                                   .m_permanent = row(2),
                                   .m_max = row(5),
                                   .m_min = row(3),
                                   .bm_max = bm_max,
                                   .bm_min = bm_min,
                                   .as_bottom = as_u,
                                   .as_top = as_o,
                                   .rule_bm_max = row(10),
                                   .rule_bm_min = row(9),
                                   .equal_division = row(11)};
        Putdat(e, rec);
    }
    Trcret(e);
}

} // namespace miravo
