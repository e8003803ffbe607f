// The section values at the breakpoints of a member and the slopes of its haunches, for the shear
// table: a haunch whose height falls away from the support has a positive slope -dH/dx.
#include "Program/Qel/engine/member.h"
#include "Program/Qel/engine/mrverr.h"
#include "Program/Qel/engine/shear.h"

namespace miravo {

// Fills the shared block e.cmatr with the section values at the breakpoints of one span and with a
// list of abscissae and haunch slopes. getqab drives it: qsbtyp returns the number of breakpoints
// nb, putbdi copies the table values of the section numbers held in cqabsz, and the slopes are
// formed from the heights just copied. putbdi must therefore run after qsbtyp and before c.h is
// read.
void putbdi(Engine &e, int nb) {
    Trc(e, "putbdi");
    Cmatr &c = e.cmatr;
    for (int i = 1; i <= nb; ++i) {
        const int s = e.cqabsz.qabs(i);
        c.h(i) = e.cquer.qhoehe(s);
        c.b(i) = e.cquer.qbreit(s);
        c.d(i) = e.cquer.qgurt(s);
        c.b0(i) = e.cquer.qsteg(s);
        c.typ(i) = static_cast<int>(e.cquer.qtyp(s));
        c.hso(i) = e.cquer.qhso(s);
        c.hsu(i) = e.cquer.qhsu(s);
        // A section with no lower width of its own takes b and d for bu and du, so both are filled
        // for either kind of section.
        const bool unequal = e.cquer.qbreitu(s) > 0;
        c.bu(i) = unequal ? e.cquer.qbreitu(s) : c.b(i);
        c.du(i) = unequal ? e.cquer.qgurtu(s) : c.d(i);
    }
    Trcret(e);
}

void getqab(Engine &e, int span, int &nb) {
    Trc(e, "getqab");
    Cmatr &c = e.cmatr;
    const int typ = static_cast<int>(e.cstab.ftyp(span) + 0.1);
    const double l = e.cstab.flae(span), la = e.cstab.fvl(span), lb = e.cstab.fvr(span);
    qsbtyp(e, typ, l, static_cast<int>(e.cstab.fq1(span)), static_cast<int>(e.cstab.fq2(span)),
           static_cast<int>(e.cstab.fqr(span)), la, lb, nb);
    putbdi(e, nb);
    // na comes from xa alone, so both lists must have the same length. An abscissa given twice
    // marks a jump: its first entry holds the slope to the left, its second the slope to the
    // right.
    auto set = [&](std::initializer_list<double> xa, std::initializer_list<double> alfa) {
        c.na = static_cast<int>(xa.size());
        int k = 1;
        for (double v : xa)
            c.xa(k++) = v;
        k = 1;
        for (double v : alfa)
            c.alfa(k++) = v;
    };
    set({0.0, l}, {0.0, 0.0});
    const auto &h = c.h;
    if (e.cstab.ifvar == 1) {
        // Heights 0.80 and 0.50 over la = 1.50 give 0.30 / 1.50 = 0.2; a zero length gives slope 0
        // instead of a division by zero.
        const double al = la != 0 ? (h(1) - h(2)) / la : 0.0;
        if (typ == 2 && nb == 3)
            set({0.0, la, la, l}, {al, al, -al, -al});
        else if (typ == 2 && nb == 4)
            set({0.0, la, la, l - la, l - la, l}, {al, al, 0, 0, -al, -al});
        else if (typ == 3 && nb == 2)
            set({0.0, l}, {al, al});
        else if (typ == 3 && nb == 3)
            set({0.0, la, la, l}, {al, al, 0, 0});
        else if (typ == 4 && nb == 2)
            set({0.0, l}, {(h(1) - h(2)) / l, (h(1) - h(2)) / l});
        else if (typ == 4 && nb == 3)
            set({0.0, l - la, l - la, l}, {0, 0, (h(2) - h(3)) / la, (h(2) - h(3)) / la});
    } else if (typ == 2 || typ == 3 || typ == 4 || typ == 8 || typ == 9) {
        const double al = la != 0 ? (h(1) - h(2)) / la : 0.0;
        // A right haunch growing from h(5) = 0.50 to h(6) = 0.80 over lb = 1.50 gives -0.2.
        const double ar = lb != 0 ? (h(5) - h(6)) / lb : 0.0;
        set({0.0, la, la, l - lb, l - lb, l}, {al, al, 0, 0, ar, ar});
    }
    c.xa(c.na) = l;
    if (e.cmrv.test_print) {
        listing_fmt(e, "(/,1X,'STAB',I3,' QUERSCH.WERTE')", {span});
        for (int i = 1; i <= nb; ++i)
            listing_fmt(e, "(1X,I3,F8.3,I3,4F8.3,I4,2F5.2)",
                        {i, e.cqabsz.qabx(i), e.cqabsz.qabs(i), c.h(i), c.b(i), c.d(i), c.b0(i), c.typ(i),
                         c.hso(i), c.hsu(i)});
        listing_fmt(e, "(/,1X,'STAB',I3,' ALFA-VERLAUF')", {span});
        for (int i = 1; i <= c.na; ++i)
            listing_fmt(e, "(1X,I3,2F10.5)", {i, c.xa(i), c.alfa(i)});
    }
    Trcret(e);
}

} // namespace miravo
