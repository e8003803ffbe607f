// Option and output blocks: the combination block, deflection and crack-width blocks, additional
// section points, print mode, full load, redistribution variant and the DIN moment rules; then the
// decision whether redistribution stays allowed.
#include "Program/Qel/engine/engine.h"
#include "Program/Qel/engine/input.h"
#include "Program/Qel/engine/member.h"
#include "Program/Qel/engine/mrverr.h"
#include "Program/Qel/engine/putdat.h"

#include <cmath>
#include <utility>

namespace miravo {

namespace {
// The flag starts at 0 and inposi raises it, so a keyword counts as found unless inposi reports it
// absent.
bool present(Engine &e, Scanner &s, const char *key) {
    int absent = 0;
    inposi(e, s, key, absent);
    return !absent;
}

void switch_record(Engine &e, int kenn, int value) {
    if (!e.cmrv.result_on)
        return;
    Putdat(e, qel::SwitchRecord{value}, kenn);
}
} // namespace

// Without a KOMBIN block no_kombin stays 1 and nothing is read.
void kmbinp(Engine &e, Scanner &s) {
    e.cbems.no_kombin = 1;
    if (!present(e, s, "KOMBIN"))
        return;
    e.cbems.no_kombin = 0;
    // Only the status -7 ends the loop. The values of the lines are not evaluated here; each line
    // merely leaves a message record when results are on.
    while (true) {
        wertin(e, s);
        if (s.istat == -7)
            break;
        if (e.cmrv.result_on) {
            // the line's echo: a note under the code of the fatal end, not an end
            constexpr int echo = qel::MessageRecord::kFatal;
            Putdat(e, qel::MessageRecord{echo, double(echo)}, echo);
        }
    }
}

// With itraeg set nothing in cbieg is touched, not even the defaults. Otherwise the defaults are
// set first, so that a missing DURBIE or RISSE block still leaves usable values.
void dbiinp(Engine &e, Scanner &s) {
    if (e.cbems.itraeg)
        return;
    e.cbieg.durbie = 0;
    e.cbieg.creep = 2.5;
    e.cbieg.shrink = 0.0003;
    e.cbieg.share = 1.0;
    e.cbieg.wcal = 0.4000000059604645;
    e.cbieg.risse = 0;
    if (present(e, s, "DURBIE")) {
        wertin(e, s);
        check_items(e, s, 3);
        e.cbieg.durbie = 1;
        e.cbieg.creep = s.wert(1);
        // The input counts in units of 1e-5: an entry of 30 gives 0.0003, the same as the default.
        e.cbieg.shrink = s.wert(2) / 100000;
        e.cbieg.share = s.wert(3);
        if (e.cmrv.result_on) {
            Putdat(e, qel::CreepRecord{e.cbieg.creep, e.cbieg.shrink, e.cbieg.share});
        }
    }
    // A zero for shrinkage or share means the default, so neither can be switched off by entering
    // 0. Creep has no such fallback and keeps an entered 0.
    if (e.cbieg.shrink == 0)
        e.cbieg.shrink = 0.0003;
    if (e.cbieg.share == 0)
        e.cbieg.share = 1.0;
    if (present(e, s, "RISSE")) {
        wertin(e, s);
        check_items(e, s, 1);
        // A zero keeps the default width, but the block still switches risse on.
        if (s.wert(1) != 0)
            e.cbieg.wcal = s.wert(1);
        e.cbieg.risse = 1;
        if (e.cmrv.result_on) {
            Putdat(e, qel::CrackRecord{e.cbieg.wcal});
        }
        // The format opens with an empty line, so the heading takes two lines. The page is changed
        // beforehand if they no longer fit, which keeps the two together.
        if (e.ioprot.lines_left < 2)
            newpag(e);
        listing_fmt(e, "(/,' ',10X,'RISSBREITEN-BESCHRAENKUNG MIT WCAL=',F5.2)", {e.cbieg.wcal});
        e.ioprot.lines_left -= 2;
    }
}

void ergste(Engine &e, Scanner &s) {
    if (present(e, s, "SCHNITT")) {
        while (true) {
            wertin(e, s);
            if (s.istat == -7)
                break;
            check_items(e, s, 11);
            // The span number is truncated, so 2.9 means span 2 and 0.5 becomes 0, which is
            // refused. It must fit both nfeld and nstab because it indexes the tables below.
            const int k = itrunc(s.wert(1));
            if (k < 1 || k > e.cbems.nfeld || k > e.cstab.nstab)
                mrverr(e, -9010);
            // Set by any SCHNITT line, even one without a positive abscissa; LANGDRUCK below
            // depends on it.
            e.cstab.iteil = 1;
            // Up to ten abscissae follow the span number. Zero or negative ones are passed over,
            // as are those met once the span holds 60 points, without a message. The record below
            // still keeps all ten values.
            for (int m = 2; m <= 11; ++m)
                if (s.wert(m) > 0 && e.cntel.nxs(k) < 60)
                    sorsni_xs(e, k, s.wert(m));
            if (e.cmrv.result_on) {
                qel::CutRecord rec{.span = k};
                for (int m = 2; m <= 11; ++m)
                    rec.x[m - 2] = s.wert(m);
                Putdat(e, rec);
            }
        }
    }
    // Everything is cleared first, since the keywords below only switch things on. With itraeg
    // they are not searched for, so all but print_mode stay 0.
    e.cbems.print_mode = e.cbems.full_mode = e.cbems.nosubmin = e.cbems.variant = e.cbems.rndmom =
        e.cbems.mxfmom = e.cbems.negmind = 0;
    e.cbems.f_sabmin = e.cbems.f_sanheb = 0;
    if (e.cbems.itraeg) {
        e.cbems.print_mode = 1;
    } else {
        if (present(e, s, "KURZDRUCK"))
            e.cbems.print_mode = 0;
        // The long print needs additional section points, so the SCHNITT block must be read before
        // this; without them the mode falls back to 0. LANGDRUCK is tested after KURZDRUCK and
        // wins if both are given.
        if (present(e, s, "LANGDRUCK"))
            e.cbems.print_mode = e.cstab.iteil ? 2 : 0;
        switch_record(e, 110, e.cbems.print_mode == 2 ? 1 : 0);
        if (present(e, s, "NOSUBMIN")) {
            e.cbems.nosubmin = 1;
            switch_record(e, 120, 1);
        }
        const bool lagvol = present(e, s, "LAGVOL"), subvol = present(e, s, "SUBVOL");
        switch_record(e, 125, lagvol ? 1 : 0);
        switch_record(e, 130, subvol ? 1 : 0);
        // SUBVOL takes precedence: with both keywords the mode is 2, although both switch records
        // carry a 1.
        e.cbems.full_mode = subvol ? 2 : (lagvol ? 1 : 0);
        if (present(e, s, "SABMIN")) {
            e.cbems.variant = 2;
            e.cbems.f_sabmin = 0.15000000596046448;
            wertin(e, s);
            check_items(e, s, 1);
            // The sign is dropped, so -0.2 counts as 0.2. An entry of 0 or a line with status -7
            // keeps the 0.15 set above.
            if (s.istat != -7 && s.wert(1) != 0)
                e.cbems.f_sabmin = std::fabs(s.wert(1));
        }
        // Tested after SABMIN, so with both keywords the variant is 1, while both factors stay
        // set.
        if (present(e, s, "SANHEB")) {
            e.cbems.variant = 1;
            e.cbems.f_sanheb = 0.15000000596046448;
            wertin(e, s);
            check_items(e, s, 1);
            if (s.istat != -7 && s.wert(1) != 0)
                e.cbems.f_sanheb = std::fabs(s.wert(1));
        }
        // Records the variant as requested; the checks at the end may still set it to 0
        // afterwards.
        if (e.cmrv.result_on) {
            Putdat(e, qel::VariantRecord{e.cbems.variant, e.cbems.f_sabmin, e.cbems.f_sanheb});
        }
        e.cbems.negmind = present(e, s, "NEGMIND");
        e.cbems.rndmom = present(e, s, "RNDMOM");
        e.cbems.mxfmom = present(e, s, "MXFMOM");
        switch_record(e, 150, e.cbems.negmind);
        switch_record(e, 160, e.cbems.rndmom);
        switch_record(e, 170, e.cbems.mxfmom);
    }
    if (present(e, s, "DRUPLOT")) {
        wertin(e, s);
        if (e.cmrv.result_on) {
            qel::PlotRecord rec;
            for (int m = 1; m <= 5; ++m)
                rec.values[m - 1] = itrunc(s.wert(m));
            Putdat(e, rec);
        }
    }
    if (present(e, s, "GRAFIK")) {
        wertin(e, s);
        if (e.cmrv.result_on) {
            qel::PictureRecord rec;
            for (int m = 1; m <= 8; ++m)
                rec.values[m - 1] = s.wert(m);
            Putdat(e, rec);
        }
    }
    // These checks come last because they need the final variant. They also read durbie, so dbiinp
    // has to run before this routine for a deflection request to count.
    if (!e.cbems.itraeg) {
        if (e.cbems.invrb != 0 || e.cbieg.durbie != 0 || e.cstab.ilang != 0) {
            // The listing line and messages appear only if redistribution was requested. Several
            // reasons can apply at once, and each gives its own message.
            if (e.cbems.variant != 0) {
                listing_line(e, "           KEINE UMLAGERUNG WEGEN: <NI.RUH.LAST> <L>12M> <DURBIE>");
                // one message per reason, for the listing of the results
                for (const auto &[reason, number] :
                     {std::pair{e.cbieg.durbie, 5016}, std::pair{e.cstab.ilang, 5017},
                      std::pair{e.cbems.invrb, 5018}})
                    if (reason != 0)
                        mrverr(e, number);
            }
            e.cbems.variant = 0;
        }
        // A variant cleared above no longer counts here, so then only a live load can trigger this
        // message. Both are cleared together, whichever of them was set.
        if (e.caufl.isenk && (e.cbems.variant != 0 || e.cbela.iverk != 0)) {
            e.cbems.variant = 0;
            e.cbela.iverk = 0;
            listing_line(e, "           BEI SENKFEDERN KEINE VERKEHRSLAST UND KEINE UMLAGERUNG");
            mrverr(e, 5012);
        }
        // Reports only a request that has survived both checks above: with durbie and isetz set
        // together, 5016 appears but not 5013.
        if (e.caufl.isetz && e.cbems.variant != 0) {
            e.cbems.variant = 0;
            listing_line(e, "           BEI STUETZENSENKUNG KEINE UMLAGERUNG");
            mrverr(e, 5013);
        }
    }
}

} // namespace miravo
