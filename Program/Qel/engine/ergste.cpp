// Option and output blocks: the combination block, deflection and crack-width blocks, additional
// section points, print mode, full load, redistribution variant and the DIN moment rules; then the
// decision whether redistribution stays allowed.
#include "Program/Qel/engine/engine.h"

#include <cmath>

namespace miravo {

namespace {
bool present(Engine &e, Scanner &s, const char *key) {
    int absent = 0;
    inposi(e, s, key, absent);
    return !absent;
}

void switch_record(Engine &e, int kenn, int value) {
    if (!e.result_on)
        return;
    Clrarr(e);
    e.rec.kenn = kenn;
    e.rec.iw(1) = value;
    Putdat(e);
}
} // namespace

void kmbinp(Engine &e, Scanner &s) {
    e.no_kombin = 1;
    if (!present(e, s, "KOMBIN"))
        return;
    e.no_kombin = 0;
    while (true) {
        wertin(e, s);
        if (s.istat == -7)
            break;
        if (e.result_on) {
            Clrarr(e);
            e.rec.kenn = 9999;
            e.rec.iw(1) = 9999;
            e.rec.w(1) = 9999.0;
            Putdat(e);
        }
    }
}

void dbiinp(Engine &e, Scanner &s) {
    if (e.itraeg)
        return;
    e.durbie = 0;
    e.creep = 2.5;
    e.shrink = 0.0003;
    e.share = 1.0;
    e.wcal = 0.4000000059604645;
    e.risse = 0;
    if (present(e, s, "DURBIE")) {
        wertin(e, s);
        e.durbie = 1;
        e.creep = s.wert(1);
        e.shrink = s.wert(2) / 100000;
        e.share = s.wert(3);
        if (e.result_on) {
            Clrarr(e);
            e.rec.kenn = 90;
            e.rec.w(1) = e.creep;
            e.rec.w(2) = e.shrink;
            e.rec.w(3) = e.share;
            Putdat(e);
        }
    }
    if (e.shrink == 0)
        e.shrink = 0.0003;
    if (e.share == 0)
        e.share = 1.0;
    if (present(e, s, "RISSE")) {
        wertin(e, s);
        if (s.wert(1) != 0)
            e.wcal = s.wert(1);
        e.risse = 1;
        if (e.result_on) {
            Clrarr(e);
            e.rec.kenn = 85;
            e.rec.w(1) = e.wcal;
            Putdat(e);
        }
        if (e.lines_left < 2)
            newpag(e);
        listing_fmt(e, "(/,' ',10X,'RISSBREITEN-BESCHRAENKUNG MIT WCAL=',F5.2)", {e.wcal});
        e.lines_left -= 2;
    }
}

void ergste(Engine &e, Scanner &s) {
    if (present(e, s, "SCHNITT")) {
        while (true) {
            wertin(e, s);
            if (s.istat == -7)
                break;
            const int k = itrunc(s.wert(1));
            if (k < 1 || k > e.nfeld || k > e.nstab)
                mrverr(e, -9010);
            e.iteil = 1;
            for (int m = 2; m <= 11; ++m)
                if (s.wert(m) > 0 && e.nxs(k) < 60)
                    sorsni_xs(e, k, s.wert(m));
            if (e.result_on) {
                Clrarr(e);
                e.rec.kenn = 100;
                e.rec.iw(1) = k;
                for (int m = 2; m <= 11; ++m)
                    e.rec.w(m - 1) = s.wert(m);
                Putdat(e);
            }
        }
    }
    e.print_mode = e.full_mode = e.nosubmin = e.variant = e.rndmom = e.mxfmom = e.negmind = 0;
    e.f_sabmin = e.f_sanheb = 0;
    if (e.itraeg) {
        e.print_mode = 1;
    } else {
        if (present(e, s, "KURZDRUCK"))
            e.print_mode = 0;
        if (present(e, s, "LANGDRUCK"))
            e.print_mode = e.iteil ? 2 : 0;
        switch_record(e, 110, e.print_mode == 2 ? 1 : 0);
        if (present(e, s, "NOSUBMIN")) {
            e.nosubmin = 1;
            switch_record(e, 120, 1);
        }
        const bool lagvol = present(e, s, "LAGVOL"), subvol = present(e, s, "SUBVOL");
        switch_record(e, 125, lagvol ? 1 : 0);
        switch_record(e, 130, subvol ? 1 : 0);
        e.full_mode = subvol ? 2 : (lagvol ? 1 : 0);
        if (present(e, s, "SABMIN")) {
            e.variant = 2;
            e.f_sabmin = 0.15000000596046448;
            wertin(e, s);
            if (s.istat != -7 && s.wert(1) != 0)
                e.f_sabmin = std::fabs(s.wert(1));
        }
        if (present(e, s, "SANHEB")) {
            e.variant = 1;
            e.f_sanheb = 0.15000000596046448;
            wertin(e, s);
            if (s.istat != -7 && s.wert(1) != 0)
                e.f_sanheb = std::fabs(s.wert(1));
        }
        if (e.result_on) {
            Clrarr(e);
            e.rec.kenn = 140;
            e.rec.iw(1) = e.variant;
            e.rec.w(1) = e.f_sabmin;
            e.rec.w(2) = e.f_sanheb;
            Putdat(e);
        }
        e.negmind = present(e, s, "NEGMIND");
        e.rndmom = present(e, s, "RNDMOM");
        e.mxfmom = present(e, s, "MXFMOM");
        switch_record(e, 150, e.negmind);
        switch_record(e, 160, e.rndmom);
        switch_record(e, 170, e.mxfmom);
    }
    if (present(e, s, "DRUPLOT")) {
        wertin(e, s);
        if (e.result_on) {
            Clrarr(e);
            e.rec.kenn = 180;
            for (int m = 1; m <= 5; ++m)
                e.rec.iw(m) = itrunc(s.wert(m));
            Putdat(e);
        }
    }
    if (present(e, s, "GRAFIK")) {
        wertin(e, s);
        if (e.result_on) {
            Clrarr(e);
            e.rec.kenn = 182;
            for (int m = 1; m <= 8; ++m)
                e.rec.w(m) = s.wert(m);
            Putdat(e);
        }
    }
    if (!e.itraeg) {
        if (e.invrb != 0 || e.durbie != 0 || e.ilang != 0) {
            if (e.variant != 0)
                listing_line(e, "           KEINE UMLAGERUNG WEGEN: <NI.RUH.LAST> <L>12M> <DURBIE>");
            e.variant = 0;
        }
        if (e.isenk && (e.variant != 0 || e.iverk != 0)) {
            e.variant = 0;
            e.iverk = 0;
            listing_line(e, "           BEI SENKFEDERN KEINE VERKEHRSLAST UND KEINE UMLAGERUNG");
            mrverr(e, 5012);
        }
        if (e.isetz && e.variant != 0) {
            e.variant = 0;
            listing_line(e, "           BEI STUETZENSENKUNG KEINE UMLAGERUNG");
            mrverr(e, 5013);
        }
    }
}

} // namespace miravo
