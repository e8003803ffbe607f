// Engine set-up: the input file and its pre-scan, the control blocks START, OPTION, INTERN, TEXT and
// STEUER, the materials from the concrete class and steel codes, the result file and its first records.
#include "Program/Qel/engine/engine.h"
#include "Program/Qel/engine/input.h"
#include "Program/Qel/engine/miravo.h"
#include "Program/Qel/engine/mrverr.h"
#include "Program/Qel/engine/putdat.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace miravo {

namespace {
int trunc_int(double v) {
    return itrunc(v);
}
} // namespace

// The input lines must be in the scanner before inprep and the block searches run. Defaults are
// set before a block's values are read, so an absent block leaves them in force. START has to come
// before the result file is opened because nseq is part of its name.
void dimbal(Engine &e, Scanner &s) {
    // input file
    {
        const std::string path = find_path(e, e.argum.input_name);
        if (path.empty())
            mrverr(e, kErrNoInput); // the run-parameter file names a file outside the run folder
        // Binary mode hands over line ends as stored, so the carriage return of a CR LF file is
        // dropped by hand: "START\r" becomes "START".
        std::ifstream in(path, std::ios::binary);
        if (!in)
            mrverr(e, kErrNoInput);
        std::string line;
        s.lines.clear();
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            s.lines.push_back(line);
        }
    }
    // the debug echo of the result records, while a file "printdat" exists in the run folder
    if (std::ifstream(find_path(e, "printdat")))
        e.cmrv.debug_echo = std::make_unique<std::string>();
    e.cmrv.test_print = 0;
    e.germrv.nesting = 1;
    e.germrv.indent = 0;
    // the trace-control file: one record "(3I15)" with the test-print switch, nesting level, indentation
    if (std::ifstream trc(find_path(e, "MIRAVO.TST")); trc) {
        std::string line;
        std::getline(trc, line);
        // Three fields of 15 columns need 45 characters; the padding keeps substr inside the
        // string for a short or empty record. A blank field makes stoi throw and so counts as 0.
        line.resize(45, ' ');
        auto field = [&](int k) {
            try {
                return std::stoi(line.substr(15 * k, 15));
            } catch (...) {
                return 0;
            }
        };
        e.cmrv.test_print = field(0) != 0;
        e.germrv.nesting = std::clamp(field(1), 1, 50);
        e.germrv.indent = std::clamp(field(2), 0, 76);
    }
    e.cmrv.iopt.fill(0);
    e.cmrv.ifehlm = 100;
    e.cmrv.err_count = 0;
    e.ioprot.page_len = 60;
    e.cmrv.nunter = 20;
    // On by default; a non-zero value in START switches the matching one off.
    e.cmrv.shear_def = e.cmrv.coact = e.cmrv.echo_input = e.cmrv.neg_load = 1;
    inprep(e, s);
    int absent = 0;
    // START
    inposi(e, s, "START", absent);
    // Holds without a START block. With one, the given number replaces it and must lie in
    // 100..999, so a zero is an error and not a request for the default.
    e.cmrv.nseq = 100;
    if (!absent) {
        wertin(e, s);
        check_items(e, s, 5);
        e.cmrv.nseq = trunc_int(s.wert(1));
        if (e.cmrv.nseq < 100 || e.cmrv.nseq > 999)
            mrverr(e, -1003);
        if (trunc_int(s.wert(2)) != 0)
            e.cmrv.shear_def = 0;
        if (trunc_int(s.wert(3)) != 0)
            e.cmrv.coact = 0;
        if (trunc_int(s.wert(4)) != 0)
            e.cmrv.echo_input = 0;
        if (trunc_int(s.wert(5)) != 0)
            e.cmrv.neg_load = 0;
        // An integrated run turns the sense round: the echo stays off unless the fourth value is
        // exactly 999, so 0 gives no echo here although it gives one otherwise.
        if (e.cmrv.integrated)
            e.cmrv.echo_input = trunc_int(s.wert(4)) == 999 ? 1 : 0;
    }
    // OPTION
    inposi(e, s, "OPTION", absent);
    if (!absent) {
        wertin(e, s);
        check_items(e, s, 30);
        // The position of a value is the option's number: a non-zero third value sets option 3.
        // Zeros and values not given keep the 0 filled in above.
        for (int i = 1; i <= s.nwert && i <= 30; ++i)
            if (s.wert(i) != 0)
                e.cmrv.iopt(i) = 1;
    }
    // INTERN
    bool nunter_cut = false;
    inposi(e, s, "INTERN", absent);
    // Values for a run without INTERN. With the block, a zero second value keeps 1.0e10, but the
    // third goes into tolsrt as it stands, even when it is 0.
    e.cmrv.steif = 1.0e10;
    e.cmrv.tolsrt = -1.0;
    if (!absent) {
        wertin(e, s);
        check_items(e, s, 3);
        const int nu = trunc_int(s.wert(1));
        // Numbers outside 1..60 are passed over and the default stays: 75 gives 20, while 60 goes
        // on to become 59.
        if (nu >= 1 && nu <= 60)
            e.cmrv.nunter = nu;
        if (e.cmrv.nunter == 60) {
            // 60 divisions need 61 points and the point tables of a span hold 60: computed with 59
            // and said so once the result file is open
            e.cmrv.nunter = 59;
            nunter_cut = true;
        }
        if (s.wert(2) != 0)
            e.cmrv.steif = std::abs(s.wert(2));
        e.cmrv.tolsrt = s.wert(3);
    }
    // result file: upper-case name, which the output program opens
    if (e.cmrv.result_on) {
        std::string name;
        Namseq("MRVDAT", name, e.cmrv.nseq);
        while (!name.empty() && name.back() == ' ')
            name.pop_back();
        e.cmrv.results = open_result_file(run_path(e, name));
    }
    if (nunter_cut)
        mrverr(e, kWarnNunter);
    // TEXT
    e.cmrv.nauftr = 0;
    e.ioprot.ntitel = 0;
    // The title record further down takes titel(1) even without a TEXT block, so old texts must be
    // cleared first.
    for (auto &t : e.ioprot.titel)
        t.clear();
    inposi(e, s, "TEXT", absent);
    if (!absent) {
        wertin(e, s);
        e.cmrv.nauftr = trunc_int(s.wert(1));
        // This call refills the value list, so the order number has to be taken out before it.
        wertin(e, s);
        int want = trunc_int(s.wert(1));
        const int first_page = trunc_int(s.wert(2));
        e.ioprot.ntitel = want == 0 ? 1 : (want > 4 ? 4 : want);
        if (first_page != 0)
            e.ioprot.page_no = first_page - 1;
        // With a block from 10 to 15, three title lines are left.
        const int left = s.kodend(2) - s.kodanf(2) - 2; // lines after the keyword and the two value lines
        const int nread = std::min(e.ioprot.ntitel, left);
        // Titles are taken raw from the line list and zeilnr moves on with each. When the lines
        // run out early, ntitel stays as requested and the remaining titles are empty.
        for (int i = 1; i <= nread && s.zeilnr < static_cast<int>(s.lines.size()); ++i)
            e.ioprot.titel(i) = s.lines[s.zeilnr++].substr(0, 80);
    }
    if (e.cmrv.result_on) {
        Putdat(e, qel::TitleRecord{e.ioprot.titel(1)});
    }
    // STEUER
    e.cbems.emod = 34000000;
    e.cbems.gamma = 0;
    e.cbems.betar = 23;
    e.cbems.betasb = e.cbems.betass = 500;
    e.cbems.betabz = 3.2;
    e.cbems.iplatt = e.cbems.invrb = e.cbems.itraeg = 0;
    inposi(e, s, "STEUER", absent);
    if (!absent) {
        wertin(e, s);
        check_items(e, s, 7, {2, 3});
        e.cbems.nfeld = trunc_int(s.wert(1));
        if (e.cbems.nfeld > 12)
            mrverr(e, -1010);
        if (s.wtext(1) == "P")
            e.cbems.iplatt = 1;
        // A clears iplatt as well, so such a run counts as a beam, and its banner leaves out the
        // strengths.
        if (s.wtext(1) == "A") {
            e.cbems.itraeg = 1;
            e.cbems.iplatt = 0;
        }
        if (s.wtext(2) == "N")
            e.cbems.invrb = 1;
        // Given in MN/m2 and kept in kN/m2: 30000 becomes 30000000. A zero stays zero here and is
        // replaced by the class value or by the default further down.
        e.cbems.emod = s.wert(2) * 1000;
        e.cbems.gamma = s.wert(3);
        const int cls = trunc_int(s.wert(4));
        if (cls != 0) {
            static const double br[5] = {10.5, 17.5, 23.0, 27.0, 30.0};
            static const double bz[5] = {2.0, 2.7, 3.2, 3.8, 4.3};
            static const double em[5] = {26000, 30000, 34000, 37000, 39000};
            static const double bs[4] = {220, 320, 420, 500};
            // Integer division picks the table row: class 35 gives 3 and so 23.0, 3.2 and 34000.
            // The range check stands before the lookups because idx - 1 is the index.
            const int idx = cls / 10;
            if (idx < 1 || idx > 5)
                mrverr(e, -1012);
            e.cbems.betar = br[idx - 1];
            e.cbems.betabz = bz[idx - 1];
            if (e.cbems.emod == 0)
                e.cbems.emod = em[idx - 1] * 1000;
            const int sb = trunc_int(s.wert(5));
            // Codes 1, 3 and 4 select 220, 420 and 500. Code 2 is refused although the table has
            // an entry for it, which keeps the index equal to the code less one.
            if (sb < 1 || sb > 4 || sb == 2)
                mrverr(e, -1014);
            e.cbems.betasb = bs[sb - 1];
            const int ss = trunc_int(s.wert(6));
            if (ss < 1 || ss > 4 || ss == 2)
                mrverr(e, -1016);
            e.cbems.betass = bs[ss - 1];
        }
        e.cbems.alfat = s.wert(7);
        if (!(e.cbems.alfat > 0))
            e.cbems.alfat = 1.0e-5;
    }
    if (e.cmrv.iopt(8) && !e.cmrv.test_print)
        e.cmrv.test_print = 1;
    if (e.cmrv.iopt(9))
        e.cmrv.stage_echo = 1;
    // Still 0 when STEUER gave neither a modulus nor a concrete class.
    if (e.cbems.emod == 0)
        e.cbems.emod = 34000000;
    if (e.cbems.betar == 0)
        e.cbems.betar = 23;
    if (e.cbems.betasb == 0)
        e.cbems.betasb = 500;
    if (e.cbems.betass == 0)
        e.cbems.betass = 500;
    if (e.cbems.betabz == 0)
        e.cbems.betabz = 3.2;
    newpag(e);
    if (e.cmrv.echo_input) {
        const std::string auftxt(16, ' ');
        if (!e.cbems.itraeg)
            listing_fmt(
                e,
                // clang-format off
                "(/,/,/,10X,'M I R A V O  DURCHLAUFENDE BALKEN/PLATTEN NACH DIN 1045','   VERS.',F6.3,/,"
                "10X,'=======================================================','   REL.',A,/,"
                "10X,'  AUFTRAG = ',A,I6,'   SEQ.NR. =',I4,/,"
                "/,10X,A8,', UEBER MAX. ',I2,' FELDER, ',A32,/,"
                "/,10X,'E-MODUL=',G12.5,' [KN/M2]  GAMMA=',F5.1,' [KN/M3]  ALFA-T=',G11.4,/,"
                "15X,'BETON:     BETA-R =',F5.1,' [MN/M2]   BETA-BZ     =',F5.1,' [MN/M2]',/,"
                "15X,'STAHL: BETAS-BIEG =',F5.0,' [MN/M2]   BETAS-SCHUB =',F5.0,' [MN/M2]')",
                // clang-format on
                {e.cmrv.version, "11-5-94 ", auftxt, e.cmrv.nauftr, e.cmrv.nseq,
                 e.cbems.iplatt ? "PLATTE  " : "BALKEN  ", e.cbems.nfeld,
                 e.cbems.invrb ? "NICHT VORW. RUHEND BELASTET" : "VORW. RUHEND BELASTET", e.cbems.emod,
                 e.cbems.gamma, e.cbems.alfat, e.cbems.betar, e.cbems.betabz, e.cbems.betasb,
                 e.cbems.betass});
        else
            listing_fmt(
                e,
                // clang-format off
                "(/,/,/,10X,'MIRAVO     D U R C H L A U F T R A E G E R - BERECHNUNG','   VERS.',F6.3,/,"
                "10X,'=======================================================','   REL.',A,/,"
                "10X,'  AUFTRAG = ',A,I6,'   SEQ.NR. =',I4,/,"
                "/,10X,A8,', UEBER MAX. ',I2,' FELDER, ',/,"
                "/,10X,'E-MODUL=',G12.5,' [KN/M2]  GAMMA=',F5.1,' [KN/M3]  ALFA-T=',G11.4)",
                // clang-format on
                {e.cmrv.version, "11-5-94 ", auftxt, e.cmrv.nauftr, e.cmrv.nseq, "BALKEN  ", e.cbems.nfeld,
                 e.cbems.emod, e.cbems.gamma, e.cbems.alfat});
    }
    e.ioprot.lines_left -= e.cbems.itraeg ? 8 : 11; // the banner's lines, printed or not
    e.cstab.nstab = e.cbems.nfeld;
    if (e.cmrv.result_on) {
        // The record holds the switches the other way round: echo_off and negative_off are 1 where
        // the flags here are 0.
        Putdat(e, qel::RunRecord{.sequence = e.cmrv.nseq,
                                 .order = e.cmrv.nauftr,
                                 .spans = e.cbems.nfeld,
                                 .slab = e.cbems.iplatt,
                                 .not_static = e.cbems.invrb,
                                 .unit_weight = e.cbems.gamma,
                                 .echo_off = e.cmrv.echo_input ? 0 : 1,
                                 .negative_off = e.cmrv.neg_load ? 0 : 1});
        Putdat(e, qel::ModulusRecord{e.cbems.emod});
    }
}

} // namespace miravo
