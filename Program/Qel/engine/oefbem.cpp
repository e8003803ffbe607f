// The web openings: section forces at the left edge, the middle and the right edge of every opening
// with the DIN moment rules, the bending design there, the two chords beside the opening designed for
// their axial forces and frame moments, their stirrups and the hanging reinforcement at both edges.
#include "Program/Qel/engine/design.h"
#include "Program/Qel/engine/forces.h"
#include "Program/Qel/engine/member.h"
#include "Program/Qel/engine/mrverr.h"
#include "Program/Qel/engine/opening.h"
#include "Program/Qel/engine/putdat.h"
#include "Program/Qel/engine/transfer.h"

#include <algorithm>
#include <cmath>

namespace miravo {

namespace {
// The leading slash gives a blank line and the second one splits the heading, so it fills three
// listing lines; oefbem takes the same three off lines_left. AS-U stands before AS-O, and the row
// has to follow that order.
constexpr const char *kHead =
    "(/,10X,I2,'. O E F F N U N G  IM STEGBEREICH, SCHNITTKRAEFTE U. BE','MESSUNG :',/,3X,"
    "'___F__ABSZ__Q-MAX__Q-MIN__M-STD__M-MAX__M-MIN_BM-MAX_BM-MIN','__AS-U_DS__AS-O_DS')";

// Working result of one chord: steel per layer in cm², stirrups in cm²/m. The four edge moments
// are designed one after another and raise the areas, the stirrups, tau and the zone to their
// maxima, while kind holds the last moment designed.
struct Chord {
    double top = 0, bottom = 0, bueg = 0, tau = 0;
    int zone = 0, kind = 2; // kind 2: not designed (blank letter)
};

char kind_letter(int kind) {
    return kind == -1 ? 'D' : kind == 0 ? 'B' : kind == 1 ? 'Z' : ' ';
}
} // namespace

// Each opening passes through three steps that build on each other. point_forces fills the shared
// table e.cbuff.wbuf with one row per x; the bending design reads the rows of the left edge, the
// middle and the right edge; the chords take their forces from the edge rows and their start steel
// from the largest areas of that design. Nothing may refill wbuf before the chords are done.
void oefbem(Engine &e) {
    if (e.coeffn.noeff == 0)
        return;
    Trc(e, "oefbem");
    stage_echo(e, " OEFFNUNGEN");
    const int nst = e.cstab.nstab;
    for (int no = 1; no <= e.coeffn.noeff; ++no) {
        const int k = e.coeffn.ioeff(no);
        const double l = e.cstab.flae(k), a = e.coeffn.oefa(no), ol = e.coeffn.oefl(no);
        // The table heading is due once per opening; it is printed with the first listed row, so
        // an opening without a designed point gets none.
        int pending = 1;
        // A. section forces at the opening
        Arr<double, 60> x{};
        int n = 0;
        for (double v : {0.0, a, a + ol / 2, a + ol, l})
            x(++n) = v;
        const double bl = e.caufl.aubr(k), br = e.caufl.aubr(k + 1);
        // The face lies half a support width inside the span. Without a width, or at a beam end of
        // kind 2, a twentieth of the span stands in: for l = 6 m the faces are then at 0.30 and
        // 5.70 m.
        const double face_l = (bl > 0 && !(k == 1 && e.caufl.kinda == 2)) ? bl / 2 : l / 20;
        const double face_r = (br > 0 && !(k == nst && e.caufl.kinde == 2)) ? l - br / 2 : 0.95 * l;
        sorsni(e, x, n, face_l);
        sorsni(e, x, n, face_r);
        bool neg_field = false;
        if (e.cbems.negmind) {
            const WTable &d = e.cbuff.scratch[k - 1];
            // Tells point_forces of a negative field moment: the smaller value in column 2 of rows
            // 8 and 9 of this span's scratch table must be below zero and iverk set.
            neg_field = std::min(d(8, 2), d(9, 2)) < 0 && e.cbela.iverk;
        }
        Arr<int, 60> flags{};
        int row_l = 0, row_r = 0;
        point_forces(e, k, x, flags, n, face_l, face_r, neg_field, row_l, row_r);
        WTable &w = e.cbuff.wbuf;
        // p becomes the last filled row. The search starts at row 2 because row 1 is the support
        // axis with x = 0, which the test would take for the end; a full table leaves p at 60.
        int p = 60;
        for (int j = 2; j <= 60; ++j)
            if (!(w(j, 1) > 0)) {
                p = j - 1;
                break;
            }
        // Reduces the design moment BM-MIN at a support by the amount from strund: -50 with dm1 =
        // 8 becomes -42, and -5 becomes 0. Only column 7 changes, so record 546 and the chord
        // forces, which read columns 3 to 6, keep the unreduced values. Supports with iunt of 2 or
        // more, or with idreh set and a nonzero audf, are left alone.
        auto round = [&](int j, int row) {
            if (e.caufl.iunt(j) >= 2 || (e.caufl.idreh && e.caufl.audf(j) != 0))
                return;
            double dm1 = 0, dm2 = 0, dm3 = 0;
            strund(e, j, dm1, dm2, dm3);
            // towards zero, never past it
            if (w(row, 7) < 0)
                w(row, 7) = std::min(w(row, 7) + dm1, 0.0);
            else if (w(row, 7) > 0)
                w(row, 7) = std::max(w(row, 7) - dm1, 0.0);
        };
        round(k, 1);
        round(k + 1, p);
        int il = 0, im = 0, ir = 0;
        // The edges are found by their x within 0.1 mm, since the table holds further points. Each
        // search starts at the row found before, or at row 1 if there was none, which keeps the
        // index valid until the check below.
        for (int j = 1; j <= p && !il; ++j)
            if (std::fabs(w(j, 1) - a) <= 1e-4)
                il = j;
        for (int j = std::max(il, 1); j <= p && !im; ++j)
            if (std::fabs(w(j, 1) - (a + ol / 2)) <= 1e-4)
                im = j;
        for (int j = std::max(im, 1); j <= p; ++j)
            if (std::fabs(w(j, 1) - (a + ol)) <= 1e-4)
                ir = j;
        if (!il || !im || !ir)
            mrverr(e, kErrInternal); // the opening's points are always in the table
        if (e.cmrv.result_on) {
            qel::OpeningForceRecord rec{.span = k, .from_left = a};
            int s = 0;
            for (int j : {il, im, ir})
                rec.at[s++] = {w(j, 5), w(j, 3), w(j, 6), w(j, 4)};
            Putdat(e, rec);
        }
        if (e.cmrv.test_print)
            listing_fmt(e, "(/,1X,'OEFFNUNGS-DATEN,  NR.,FELD',2I5)", {no, k});

        // B. bending design at the left edge, the middle and the right edge
        int nb = 0;
        // The section type is stored as a double; the added 0.1 keeps a value such as 2.9999 from
        // being cut to 2. The resulting nb goes to liqpol for all three points.
        qsbtyp(e, static_cast<int>(e.cstab.ftyp(k) + 0.1), l, static_cast<int>(e.cstab.fq1(k)),
               static_cast<int>(e.cstab.fq2(k)), static_cast<int>(e.cstab.fqr(k)), e.cstab.fvl(k),
               e.cstab.fvr(k), nb);
        // These outlive the loop over the points: the chords later use the largest areas of all
        // three, the width and height of the middle, and hso and hsu as liqpol left them at the
        // right edge.
        double ao_max = 0, au_max = 0, cb = 0, hm = 0, hso = 0, hsu = 0;
        int code = 5461;
        for (int j : {il, im, ir}) {
            Arr<double, 10> r{};
            for (int c = 1; c <= 10; ++c)
                r(c) = w(j, c);
            double ao = 0, au = 0, dneg = 0, dpos = 0;
            double b = 0, hh = 0, b0 = 0, d = 0;
            int typ = 1;
            liqpol(e, k, nb, r(1), b, hh, b0, d, typ, hso, hsu);
            double zneg = hh - d / 2, zpos = hh - d / 2;
            const double bm_min = r(7), bm_max = r(8);
            int kase = 0;
            bool listed = false;
            if (typ != 5) {
                // Case 3 has no negative moment, case 1 no positive one, case 2 both signs. With
                // BM-MIN = -40 and BM-MAX = 25 both are designed; with 10 and 30 only the 30 is,
                // as the larger moment of the same sign covers the other.
                kase = (bm_min >= 0 && bm_max >= 0) ? 3 : (bm_min <= 0 && bm_max <= 0) ? 1 : 2;
                // Designs for one sign of moment. The static height runs to the steel of the
                // tension face, at the top for a negative moment: hh = 1.00 m and hso = 2 cm give
                // 0.98 m. The distance of the opposite layer is passed as hs.
                auto design = [&](double moment, bool negative) {
                    const double hs = negative ? hsu / 100 : hso / 100,
                                 dd = negative ? hh - hso / 100 : hh - hsu / 100;
                    (negative ? dneg : dpos) = dd;
                    SectionDesign s;
                    design_section(e, "(1X,'IQUER B1 B2 D1 D2 H HS',I3,6F10.4)", typ, b, b0, hh, d, moment,
                                   dd, hs, s);
                    if (e.cmrv.test_print)
                        listing_fmt(e, "(1X,'MS FE FES',3F12.5)", {s.ms, s.as1, s.as2});
                    if (s.fail > 0)
                        mrverr(e, -5001);
                    (negative ? zneg : zpos) = s.kz * dd;
                    // as1 belongs to the tension face and as2 to the opposite one, so they change
                    // places with the sign. The maxima keep both results where a point is designed
                    // for both signs.
                    if (negative) {
                        ao = std::max(ao, s.as1);
                        au = std::max(au, s.as2);
                    } else {
                        ao = std::max(ao, s.as2);
                        au = std::max(au, s.as1);
                    }
                    listed = true;
                };
                if (kase != 3 && bm_min != 0)
                    design(bm_min, true);
                if ((kase == 3 || kase == 2) && bm_max != 0)
                    design(bm_max, false);
            }
            if (listed) {
                int print_head = 0;
                Uebctl(e, e.ioprot.lines_left, 3, 1, pending, print_head);
                if (print_head) {
                    listing_fmt(e, kHead, {no});
                    e.ioprot.lines_left -= 3;
                    pending = 0;
                }
                e.ioprot.lines_left -= 1;
                listing_fmt(e, "(5X,I2,F6.3,7F7.1,2(F6.1,A3))",
                            {k, r(1), r(6), r(4), r(2), r(5), r(3), bm_max, bm_min, au, "  -", ao, "  -"});
            }
            // Steel force from moment over lever arm, for example 45 kNm / 0.9 m = 50 kN. It stays
            // zero for a sign that was not designed.
            const double r4 = (kase == 1 || kase == 2) && zneg != 0 ? bm_min / zneg : 0.0;
            const double r5 = (kase == 2 || kase == 3) && zpos != 0 ? bm_max / zpos : 0.0;
            if (e.cmrv.result_on) {
                qel::OpeningDesignRecord rec{.span = k,
                                             .opening = no,
                                             .rule_bm_min = static_cast<int>(r(9)),
                                             .rule_bm_max = static_cast<int>(r(10)),
                                             .x = r(1),
                                             .m_permanent = r(2),
                                             .m_min = r(3),
                                             .q_min = r(4),
                                             .m_max = r(5),
                                             .q_max = r(6),
                                             .bm_min = r(7),
                                             .bm_max = r(8)};
                // Section type 5 gets no bending design, so its record carries forces only and
                // leaves the steel fields at their defaults. Top steel is stored with a negative
                // sign.
                if (typ != 5) {
                    rec.top_steel = -ao;
                    rec.bottom_steel = au;
                    rec.bm_min_z = r4;
                    rec.bm_max_z = r5;
                    rec.depth_negative = dneg;
                    rec.depth_positive = dpos;
                }
                Putdat(e, rec, code);
            }
            // Counts on even when no record is written, so 5461, 5462 and 5463 stay tied to the
            // left edge, the middle and the right edge.
            ++code;
            ao_max = std::max(ao_max, ao);
            au_max = std::max(au_max, au);
            if (j == im) {
                // Both chords get the web width, or the full width for a section whose b0 is zero.
                cb = b0 != 0 ? b0 : b;
                hm = std::max(hh, d);
            }
        }

        // C. chords
        const double qmax_l = w(il, 6), qmin_l = w(il, 4), qmax_r = w(ir, 6), qmin_r = w(ir, 4);
        const double ql = std::max(std::fabs(qmax_l), std::fabs(qmin_l)),
                     qr = std::max(std::fabs(qmax_r), std::fabs(qmin_r));
        // Mean shear over the opening: the governing extreme of the edge with the larger shear and
        // the matching extreme of the other edge. Shears of 40 at the left and 30 at the right
        // give 35. They are added with their signs, so opposite shears offset each other; on a tie
        // the left edge governs.
        double q = 0;
        if (qr > ql)
            q = std::fabs(qmax_r) >= std::fabs(qmin_r) ? std::fabs(std::max(qmax_l, qmin_l) + qmax_r) / 2
                                                       : std::fabs(std::min(qmax_l, qmin_l) + qmin_r) / 2;
        else
            q = std::fabs(qmax_l) >= std::fabs(qmin_l) ? std::fabs(std::max(qmax_r, qmin_r) + qmax_l) / 2
                                                       : std::fabs(std::min(qmax_r, qmin_r) + qmin_l) / 2;
        Chord upper, lower;
        // The outer layer of each chord carries on the steel of the full section and the layer
        // beside the opening a fifth of it, neither below 2.3 cm². With au_max = 15 the lower
        // chord starts with 15 at the bottom and 3 at the top.
        upper.top = std::max(2.3, ao_max);
        upper.bottom = std::max(2.3, ao_max / 5);
        lower.top = std::max(2.3, au_max / 5);
        lower.bottom = std::max(2.3, au_max);
        // A height of 0.60 m with an opening 0.20 m high, 0.15 m below the top, leaves a lower
        // chord of 0.25 m, and the chord axes lie z = 0.125 + 0.075 + 0.20 = 0.40 m apart.
        const double d_up = e.coeffn.oefb(no), d_lo = hm - e.coeffn.oefb(no) - e.coeffn.oefh(no);
        const double z = d_lo / 2 + d_up / 2 + e.coeffn.oefh(no);
        // Largest and smallest moment at both edges. A zero moment gives no chord force and is
        // skipped, which also keeps nn from being zero below.
        for (double m : {w(il, 5), w(il, 3), w(ir, 5), w(ir, 3)}) {
            if (m == 0)
                continue;
            const double nf = std::fabs(m) / z;
            for (int c = 0; c < 2; ++c) {
                const bool is_upper = c == 0;
                Chord &ch = is_upper ? upper : lower;
                const double dc = is_upper ? d_up : d_lo, ac = is_upper ? hso / 100 : hsu / 100;
                const bool compressed = is_upper ? m > 0 : m < 0;
                // Tension is positive. The compressed chord takes 0.8 of the shear and the other
                // 0.2, each with a frame moment that is zero at mid-opening: q = 35 and ol = 0.50
                // m give 28 and 7 kN, hence 7 and 1.75 kNm.
                const double nn = compressed ? -nf : nf, qc = (compressed ? 0.8 : 0.2) * q, mc = qc * ol / 2;
                double kx = 0, kz = 0, e1 = 0, e2 = 0, a1 = 0, a2 = 0;
                int fail = 0;
                Bemstb(e.cbems.betar, e.cbems.betasb, cb, dc - ac, ac, mc, nn, kx, kz, e1, e2, a1, a2, fail);
                const double ecc = nn != 0 ? std::fabs(mc / nn) : 1e30;
                // The frame moment changes sign between the edges of the opening, so each layer takes
                // the larger area of the chord's design, whichever face it came out on.
                const double layer = std::max(a1, a2);
                ch.top = std::max(ch.top, layer);
                ch.bottom = std::max(ch.bottom, layer);
                if (compressed) {
                    // Minimum of 0.4 % of the chord section per layer, applied only when the
                    // design asks for steel at all: 0.25 x 0.30 m gives 40 * 0.075 = 3.0 cm².
                    if (a1 + a2 > 0) {
                        ch.top = std::max(ch.top, 40 * dc * cb);
                        ch.bottom = std::max(ch.bottom, 40 * dc * cb);
                    }
                    // Within a sixth of the depth the force leaves the whole rectangle under one
                    // sign of stress, otherwise the chord counts as bending. For dc = 0.25 m the
                    // limit is 0.042 m; 7 kNm with 90 kN gives 0.078 m and so kind 0. subcax below
                    // needs the kind already set.
                    ch.kind = dc / 6 > ecc ? -1 : 0;
                } else {
                    ch.kind = dc / 6 > ecc ? 1 : 0;
                }
                double bueg = 0, tau = 0;
                int zone = 0;
                subcax(e, k, qc, nn, mc, cb, dc, dc - ac, bueg, is_upper ? "OBERGURT" : "UNTRGURT", tau, zone,
                       ch.kind);
                ch.bueg = std::max(ch.bueg, bueg);
                ch.tau = std::max(ch.tau, tau);
                ch.zone = std::max(ch.zone, zone);
            }
        }
        // Steel for 0.8 of the edge shear at the stress betass / 1.75; the factor 17.5 also turns
        // kN and N/mm² into cm². A shear of 40 kN with betass = 420 needs 1.33 cm².
        const double hang_l = 0.8 * ql * 17.5 / e.cbems.betass, hang_r = 0.8 * qr * 17.5 / e.cbems.betass;
        int print_head = 0;
        if (e.ioprot.lines_left < 6)
            Uebctl(e, e.ioprot.lines_left, 0, 6, 0, print_head);
        const std::string ku(1, kind_letter(upper.kind)), kl(1, kind_letter(lower.kind));
        listing_fmt(
            e,
            "(9X,'OBERGURT AS-OBEN=',F5.1,5X,'UNTERGURT AS-OBEN=',F5.1,' [CM2]','  Q=',F7.1,/,9X,'BO=',F5.1,"
            "' AS-UNTN=',F5.1,5X,'BU=',F5.1,'  AS-UNTN=',F5.1,' [CM2]',/,9X,'DO=',F5.1,' AS-BUEG=',F5.1,5X,"
            "'DU=',F5.1,'  AS-BUEG=',F5.1,' [CM2/M]',/,22X,'TAU=',F5.2,1X,A1,17X,'TAU=',F5.2,1X,A1,/,9X,"
            "'AUFHAENGEBEWEHRUNG:  LINKS=',F5.1,'   RECHTS=',F5.1,' [CM2]')",
            {upper.top, lower.top, q, 100 * cb, upper.bottom, 100 * cb, lower.bottom, 100 * d_up, upper.bueg,
             100 * d_lo, lower.bueg, upper.tau, ku, lower.tau, kl, hang_l, hang_r});
        e.ioprot.lines_left -= 5;
        if (e.cmrv.result_on) {
            Putdat(e, qel::ChordRecord{
                          .span = k,
                          .opening = no,
                          .from_left = a,
                          .hanging_left = hang_l,
                          .hanging_right = hang_r,
                          .upper = {upper.zone, upper.top, upper.bottom, upper.bueg, upper.tau, 100 * d_up},
                          .lower = {lower.zone, lower.top, lower.bottom, lower.bueg, lower.tau, 100 * d_lo}});
        }
    }
    Trcret(e);
}

} // namespace miravo
