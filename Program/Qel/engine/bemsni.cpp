// The bending design stage: the DIN 1045 design moments at the supports (rounding over the support
// width, minimum face moments) and in the fields (minimum positive, limited negative field moments),
// the design of every design point of every member and, for the detailed listing, of its output
// division points.
#include "Program/Qel/engine/deflection.h"
#include "Program/Qel/engine/design.h"
#include "Program/Qel/engine/forces.h"
#include "Program/Qel/engine/member.h"
#include "Program/Qel/engine/mrverr.h"
#include "Program/Qel/engine/opening.h"
#include "Program/Qel/engine/shear.h"
#include "Program/Qel/engine/transfer.h"

#include <algorithm>
#include <cmath>

namespace miravo {

namespace {
// Turns the moment envelopes of the members into design moments, has them designed and lists the
// results. snibem takes the fourteen support, face, h/2 and field rows of a member from
// scratch[k-1] into the shared table wbuf, where the helpers change and design them, and stores
// the table back. With a positive print mode, snintl then fills a second table per member at its
// division points, kept behind the first n tables. Since wbuf is shared, a member must be finished
// and stored before the next one is loaded.
constexpr const char *kSnibemHead =
    "(/,10X,'S C H N I T T K R A E F T E  [KN,M]   BIEGE - B E M E S ','S U N G  [CM2]',/,5X,"
    "'__#=15.4.1.2(RNDMOM)_*=15.4.1.3(POSMF)_@=15.4.1.4(NEGMF)_$','=15.4.1.2(RNDNG)__',/,5X,"
    "'FLD___ABSZ__STYP___Q-ZUMX____M-MAX____M-MIN__BEM-MOM__AS-U','__DS__AB__AS-O__DS__AB')";

// Moves a design moment towards zero by the rounding amount dm. The rounding only lowers the magnitude
// of the moment: it never carries it past zero into the other sign (a wide support under a small
// moment), since the moment of the other sign is designed from its own envelope.
double toward_zero(double m, double dm) {
    // A moment of -30 with an amount of 8 becomes -22, while -5 with the same amount stops at 0
    // instead of reaching 3.
    if (m < 0)
        return std::min(m + dm, 0.0);
    if (m > 0)
        return std::max(m - dm, 0.0);
    return m;
}

// A used row: the first row of each pair always, the second only when its abscissa is positive.
bool used(const WTable &w, int row) {
    // Rows 2/3, 4/5 and so on are pairs, and an abscissa of 0 marks an unused second row. Row 1
    // passes although it is odd, because the left support itself may lie at abscissa 0.
    return (row % 2 == 0 || row == 1) ? true : w(row, 1) > 0;
}

// Design of a point for both design moments (col_first first) and its listing.
void design_point(Engine &e, int k, int nb, int row, int col_first, CrackRecord &riss) {
    // The record is cleared once for both passes and not between them, so the two calls of biegbm
    // work on the same one.
    riss.fill(0);
    biegbm(e, k, e.cbuff.wbuf, row, nb, riss, col_first);
    biegbm(e, k, e.cbuff.wbuf, row, nb, riss, col_first == 10 ? 5 : 10);
}

void support_row(Engine &e, int k, int nb, int row, int support, bool round, int flag) {
    WTable &w = e.cbuff.wbuf;
    // bmomix has to come before the rounding, since it overwrites columns 5 and 10 from the
    // envelope and would undo it.
    bmomix(row, w);
    if (round) {
        double dm1 = 0, dm2 = 0, dm3 = 0;
        strund(e, support, dm1, dm2, dm3);
        w(row, 10) = toward_zero(w(row, 10), dm1);
        w(row, 5) = toward_zero(w(row, 5), dm2);
        w(row, 8) = toward_zero(w(row, 8), dm3);
        // Columns 9 and 11 mark how the moments in columns 5 and 10 were changed: 1 minimum face
        // moment, 2 minimum positive field moment, 3 limited negative field moment, 4 rounding.
        // The mark 4 is set even when the rounding amounts are zero.
        w(row, 9) = w(row, 11) = 4;
    }
    CrackRecord riss{};
    design_point(e, k, nb, row, 10, riss);
    prsnbm(e, row, w, k, riss, flag);
}

// The rows of one member end (left 2..5, right 10..13): faces get the minimum face moment mr, h/2
// points none; rows in increasing abscissa. The abscissa of the last h/2 row becomes a section point.
void end_rows(Engine &e, int k, int nb, int first, bool exchanged, double mr, bool right) {
    WTable &w = e.cbuff.wbuf;
    // the face pair: rows 2/3 on the left (12/13 on the right), the other pair when the end is exchanged
    const int face = right ? (exchanged ? 10 : 12) : (exchanged ? 4 : 2);
    // The h/2 pair is whichever pair of this end the faces leave over. On the left the faces are
    // normally rows 2/3 and h/2 is 4/5; exchanged, it is the reverse. On the right, h/2 is
    // normally 10/11 and the faces 12/13.
    const int half = face == first ? first + 2 : first;
    auto one = [&](int row) {
        if (!used(w, row))
            return;
        bmomix(row, w);
        // Face moments are negative, so the minimum applies when the moment lies above it: with mr
        // = -40, a moment of -25 becomes -40 and one of -55 stays. An mr of 0 means that there is
        // no minimum.
        if ((row == face || row == face + 1) && mr != 0 && w(row, 10) > mr) {
            w(row, 10) = mr;
            w(row, 11) = 1;
        }
        CrackRecord riss{};
        design_point(e, k, nb, row, 10, riss);
        prsnbm(e, row, w, k, riss, 1);
    };
    auto last_half = [&] { return used(w, half + 1) ? half + 1 : half; };
    one(first);
    one(first + 1);
    if (half == first)
        sorsni_xs(e, k, w(last_half(), 1));
    one(first + 2);
    one(first + 3);
    if (half != first)
        sorsni_xs(e, k, w(last_half(), 1));
}

// Works in two passes: rows 6 to 9 are first corrected and designed, each with its own crack
// record, and then listed by abscissa. They cannot be listed at once, since the rows of the
// positive moment may lie on either side of those of the negative one.
void field_rows(Engine &e, int k, int nb) {
    WTable &w = e.cbuff.wbuf;
    Arr<CrackRecord, 4> riss{};
    double mf = 0, xmf = 0;
    if (e.cbems.mxfmom) {
        dn1543(e, k, mf, xmf);
        if (e.cmrv.test_print)
            listing_fmt(e, "(1X,'POS. FELDMOMENT VON STAB',I3,' X U. M',/,(1X,2F10.5))", {k, xmf, mf});
    }
    bool have_mn = false;
    double mn = 0;
    for (int row = 6; row <= 9; ++row) {
        if (!used(w, row))
            continue;
        bmomix(row, w);
        if (row <= 7) {
            // An xmf of -1000 or less means that dn1543 gave no usable minimum. Otherwise, a
            // smaller moment is raised: with mf = 30, a 22 becomes 30 and a 35 stays.
            if (e.cbems.mxfmom && xmf > -1000.0 && w(row, 5) < mf) {
                w(row, 5) = mf;
                w(row, 9) = 2;
            }
        } else if (e.cbems.negmind && w(row, 10) < 0) {
            if (row == 8 && e.cbela.iverk == 1) {
                dn1544(e, k, mn, w);
                have_mn = true;
            }
            // The limit is fetched at row 8 and kept for row 9. have_mn matters because the
            // starting value 0 of mn would otherwise wipe out a negative moment. With mn = -12, a
            // moment of -20 becomes -12 and one of -8 stays.
            if (have_mn && w(row, 10) < mn) {
                w(row, 10) = mn;
                w(row, 11) = 3;
            }
        }
        design_point(e, k, nb, row, 5, riss(row - 5));
    }
    const int order_a[4] = {6, 7, 8, 9}, order_b[4] = {8, 9, 6, 7};
    // The first rows of the two pairs decide: abscissas of 2.4 in row 6 and 4.1 in row 8 give 6,
    // 7, 8, 9.
    const int *order = w(6, 1) < w(8, 1) ? order_a : order_b;
    for (int i = 0; i < 4; ++i) {
        const int row = order[i];
        // Stricter than the test in the first pass: rows 6 and 8 are designed even at abscissa 0,
        // but are then neither listed nor made section points.
        if (!(w(row, 1) > 0))
            continue;
        prsnbm(e, row, w, k, riss(row - 5), 1);
        sorsni_xs(e, k, w(row, 1));
    }
}
} // namespace

// Both snibem and snintl ask here, so their tables round at the same supports. Left out are the
// beam ends, supports of kind 2 or higher and supports with an active rotational spring. The
// caller passes beam_end because j alone does not tell it.
bool rounded_support(const Engine &e, int j, bool beam_end) {
    if (beam_end || e.caufl.kindl(j) >= 2)
        return false;
    return !(e.caufl.idreh && e.caufl.audf(j) != 0);
}

// Starts the design moments from the envelope, the maximum of column 3 going to column 5 and the
// minimum of column 2 to column 10. Columns 2 and 3 stay as they are, and so do the marks in
// columns 9 and 11.
void bmomix(int row, WTable &w) {
    w(row, 5) = w(row, 3);
    w(row, 10) = w(row, 2);
}

// Must have run before analyse if the real stages are to be used, since analyse reaches them only
// through these hooks. The lambdas capture nothing and get the engine at the call.
void install_design(Engine &e) {
    e.design.bemsni = [](Engine &en) { bemsni(en); };
    e.design.schubm = [](Engine &en) { schubm(en); };
    e.design.dubieg = [](Engine &en) { dubieg(en); };
    e.design.oefbem = [](Engine &en) { oefbem(en); };
}

void bemsni(Engine &e) {
    Trc(e, "bemsni");
    stage_echo(e, " BEMSNI");
    snibem(e);
    if (e.cbems.print_mode > 0) {
        snintl(e);
        sntbem(e);
    }
    Trcret(e);
}

void snibem(Engine &e) {
    Trc(e, "snibem");
    stage_echo(e, "    SNIBEM");
    const int n = e.cstab.nstab;
    e.cbemz.head_pending = 1;
    for (int k = 1; k <= n; ++k) {
        WTable &w = e.cbuff.wbuf;
        w = e.cbuff.scratch[k - 1];
        const bool round_l = rounded_support(e, k, k == 1), round_r = rounded_support(e, k + 1, k == n);
        int nb = 0;
        // The section type is held as a floating-point number; adding 0.1 before the cut keeps a
        // 2.9999 from turning into type 2.
        qsbtyp(e, static_cast<int>(e.cstab.ftyp(k) + 0.1), e.cstab.flae(k), static_cast<int>(e.cstab.fq1(k)),
               static_cast<int>(e.cstab.fq2(k)), static_cast<int>(e.cstab.fqr(k)), e.cstab.fvl(k),
               e.cstab.fvr(k), nb);
        if (e.cmrv.test_print) {
            listing_fmt(e, "(1X,'ABSZ. UND QNR. VON STAB ',I3)", {k});
            for (int i = 1; i <= nb; ++i)
                listing_fmt(e, "(1X,I3,F6.2,I3)", {i, e.cqabsz.qabx(i), e.cqabsz.qabs(i)});
        }
        const bool free_a = e.caufl.kinda == 2, free_e = e.caufl.kinde == 2;
        // The support that carries a cantilever gets flag 1 even without rounding. With a free
        // left end it is the left support of member 2; with a free right end, the left support of
        // member n.
        support_row(e, k, nb, 1, k, round_l, (k == 2 && free_a) || (k == n && free_e) ? 1 : round_l);

        // minimum face moments of the clamped clear span; the breakpoint table survives the call
        double mr1 = 0, mr2 = 0;
        if (e.cbems.rndmom) {
            const Cqabsz keep = e.cqabsz;
            dn1542(e, k, mr1, mr2, e.cbems.emod, w);
            e.cqabsz = keep;
        }
        end_rows(e, k, nb, 2, e.cbuff.flag_left(k) != 0, mr1, false);
        // A cantilever has no field between two supports, so its field rows are left out.
        if (!((k == 1 && free_a) || (k == n && free_e)))
            field_rows(e, k, nb);
        end_rows(e, k, nb, 10, e.cbuff.flag_right(k) != 0, mr2, true);
        support_row(e, k, nb, 14, k + 1, round_r, (k == n - 1 && free_e) || (k == 1 && free_a) ? 1 : round_r);

        if (e.cmrv.test_print) {
            listing_fmt(e, "(1X,'DATEN VON STAB/FELD ',I3)", {k});
            for (int r = 1; r <= 14; ++r)
                listing_fmt(e, "(1X,11F9.4)",
                            {w(r, 1), w(r, 2), w(r, 3), w(r, 4), w(r, 5), w(r, 6), w(r, 7), w(r, 8), w(r, 9),
                             w(r, 10), w(r, 11)});
        }
        e.cbuff.scratch[k - 1] = w;
        if (!e.cbems.itraeg)
            table_row(e, e.cbemz.head_pending, kSnibemHead, 5, 1,
                      [&] { listing_fmt(e, "(10X,5X,33('- '))", {}); });
    }
    Trcret(e);
}

void point_forces(Engine &e, int k, const Arr<double, 60> &x, const Arr<int, 60> &flags, int n, double face_l,
                  double face_r, bool neg_field, int &row_l, int &row_r) {
    WTable &w = e.cbuff.wbuf;
    for (int r = 1; r <= 60; ++r) {
        for (int c : {1, 2, 7, 8, 9, 10})
            w(r, c) = 0;
        // Columns 3 to 6 collect extremes and cannot start at 0 like the others: if all moments at
        // a point were negative, a maximum starting at 0 would stay there.
        w(r, 3) = w(r, 4) = kEnvelopeStart;
        w(r, 5) = w(r, 6) = -kEnvelopeStart;
        w(r, 11) = 0;
    }
    MemberLoads t;
    // The arrangements are grouped by the member loads they use: 0, 6, 2 and 4 share this set,
    // while 1, 3 and 5 need the one fetched further down. A new arrangement has to join the right
    // group.
    belstb(e, 0, k, t);
    trexsn(e, k, 0, x, flags, n, t, face_l, face_r, row_l, row_r);
    trexsn(e, k, 6, x, flags, n, t, face_l, face_r, row_l, row_r);
    // Called while the table holds arrangements 0 and 6 only, before the others are entered.
    if (neg_field)
        dingmf(e, w, e.cstab.iplba(k));
    if (e.cbela.iverk) {
        trexsn(e, k, 2, x, flags, n, t, face_l, face_r, row_l, row_r);
        trexsn(e, k, 4, x, flags, n, t, face_l, face_r, row_l, row_r);
        belstb(e, 1, k, t);
        trexsn(e, k, 1, x, flags, n, t, face_l, face_r, row_l, row_r);
        trexsn(e, k, 3, x, flags, n, t, face_l, face_r, row_l, row_r);
        trexsn(e, k, 5, x, flags, n, t, face_l, face_r, row_l, row_r);
    }
    if (e.cbems.mxfmom) {
        int bc[2] = {0, 0}, ok = 0;
        dpsfm1(e, k, bc, ok);
        if (ok)
            dpsmf2(e, k, bc, ok);
        if (ok) {
            MemberLoads tf;
            belstb(e, 1, k, tf);
            // This extra pass gets row numbers of its own, so row_l and row_r keep the values of
            // the regular arrangements, which dmsrn2 takes below.
            int rl = 0, rr = 0;
            trexsn(e, k, 100, x, flags, n, tf, face_l, face_r, rl, rr);
        }
    }
    if (e.cbems.rndmom) {
        int bc[2] = {0, 0}, ok = 0;
        dmsrn1(e, k, bc, ok);
        if (ok) {
            MemberLoads tf;
            belstb(e, e.cbela.iverk, k, tf);
            double ml = 0, mr = 0;
            dmsrn2(e, k, bc, tf, face_l, face_r, row_l, row_r, ml, mr);
        }
    }
}

void snintl(Engine &e) {
    Trc(e, "snintl");
    stage_echo(e, "    SNINTL");
    const int n = e.cstab.nstab;
    // The tables only grow here, so the first n, filled earlier, are kept. With four members,
    // member 2 has its design rows in scratch[1] and its division points in scratch[5].
    if (static_cast<int>(e.cbuff.scratch.size()) < 3 * n)
        e.cbuff.scratch.resize(3 * n);
    for (int k = 1; k <= n; ++k) {
        WTable &w = e.cbuff.wbuf;
        bool neg_field = false;
        if (e.cbems.negmind) {
            w = e.cbuff.scratch[k - 1];
            const double mf = std::min(w(8, 2), w(9, 2));
            // The small threshold treats a minimum that is zero except for rounding errors as no
            // negative field moment.
            neg_field = mf < -1e-7 && e.cbela.iverk == 1;
            if (e.cmrv.test_print)
                listing_fmt(e, "(1X,'STAB',I3,' MIN-MF',F10.5)", {k, mf});
        }
        Arr<double, 60> x{};
        Arr<int, 60> flags{};
        int count = 0, row_l = 0, row_r = 0;
        double face_l = 0, face_r = 0;
        ntlsni(e, k, x, flags, count, face_l, face_r);
        point_forces(e, k, x, flags, count, face_l, face_r, neg_field, row_l, row_r);
        // Finds the last row in use, which is the right support. The search starts by looking at
        // row 2 because row 1 may have abscissa 0; the test m < 60 comes first, so a full table is
        // not read past its end.
        int m = 1;
        while (m < 60 && w(m + 1, 1) > 0)
            ++m;
        auto round_row = [&](int r, int support) {
            double dm1 = 0, dm2 = 0, dm3 = 0;
            strund(e, support, dm1, dm2, dm3);
            // The cap at 0 works as in toward_zero: -6 with an amount of 9 ends at 0, not at 3.
            if (w(r, 7) < 0) {
                w(r, 7) = std::min(w(r, 7) + dm1, 0.0);
                w(r, 9) = 4;
            }
            if (w(r, 5) > 0) {
                w(r, 8) = w(r, 5) + dm2;
                w(r, 10) = 4;
            } else {
                w(r, 8) = w(r, 5);
            }
        };
        if (rounded_support(e, k, k == 1))
            round_row(1, k);
        if (rounded_support(e, k + 1, k == n))
            round_row(m, k + 1);
        // Stored only after both supports are rounded, since wbuf is filled anew for the next
        // member.
        e.cbuff.scratch[n + k - 1] = w;
        if (e.cmrv.test_print) {
            listing_fmt(e, "(/,1X,'DATEN DES STABES (NTEL-SCHNITTE)',I3)", {n + k});
            for (int r = 1; r <= m; ++r)
                listing_fmt(e, "(1X,10F11.4)",
                            {w(r, 1), w(r, 2), w(r, 3), w(r, 4), w(r, 5), w(r, 6), w(r, 7), w(r, 8), w(r, 9),
                             w(r, 10)});
        }
    }
    Trcret(e);
}

} // namespace miravo
