// The stage loop of the excavation calculation and the deflection line it carries from one stage to
// the next in "dubieg.dat" (framed records: the point count, then depth and deflection of every
// point, one record each).
#include "Library/Msklib/shell/openan.h"
#include "incl/eindat.h"
#include "incl/rech1.h"
#include "incl/tovucm.h"
#include "incl/tvdatei.h"
#include "korlib5w/status.h"
#include "korlib5w/texts.h"
#include "korlib5w/windows.h"
#include "platform/runtime/format.h"
#include "tovu/earthpressure/diagram.h"
#include "tovu/listing/echo.h"
#include "tovu/program/meldung.h"
#include "tovu/program/record_items.h"
#include "tovu/run/run.h"
#include "tovu/statics/statics.h"

#include <algorithm>

namespace tovu {

namespace {

constexpr std::string_view kDubieg = "dubieg.dat";
constexpr std::string_view kErgebn = "ergebn.dat";

// One plan for the writer and the reader of the deflection line; N bounds what is read.
template <class Io> int dubieg_plan(Io &io, RVec Z, RVec W, std::int16_t &N) {
    if (int st = io.record({N}); st != 0)
        return st;
    if (N < 0 || N > Z.size() || N > W.size())
        return kInputCountBeyondBound;
    for (int i = 1; i <= N; ++i) {
        if (int st = io.record({Z(i)}); st != 0)
            return st;
        if (int st = io.record({W(i)}); st != 0)
            return st;
    }
    return 0;
}

void open_scratch(std::string_view name, int mode) {
    int status = 0;
    msk::Openan(tovucm.KANAL(4), status, static_cast<int>(name.size()), name, mode, 2, 2, 0, tvdatei.IORDN,
                0);
}

int close_scratch() {
    int status = 0;
    msk::Closan(tovucm.KANAL(4), status);
    return status;
}

void write_deflection_line() {
    open_scratch(kDubieg, 3);
    RecordWriter out(tovucm.KANAL(4), plat::channels());
    std::int16_t n = rech.NERG;
    int st = dubieg_plan(out, RVec(rech.ZERG), RVec(rech.RWW), n);
    const int closed = close_scratch();
    if (st == 0)
        st = closed;
    if (st != 0) {
        show_file_error(write_error_text(kDubieg, st));
        tovucm.KFEHL = 1;
    }
}

plat::Text<25> stage_text() {
    return plat::Text<25>(kor::holtxt_string(1289) + " " + plat::fmt_line("(I3)", {tovucm.IAUS}));
}

} // namespace

void Waltle(RVec Z, RVec W, std::int16_t &N, std::int16_t &ISTAT) {
    ISTAT = 0;
    if (tovucm.IAUS <= 1) {
        Polini(Z, W, N);
        return;
    }
    open_scratch(kDubieg, 2);
    RecordReader in(tovucm.KANAL(4), plat::channels());
    int st = dubieg_plan(in, Z, W, N);
    const int closed = close_scratch();
    if (st == 0)
        st = closed;
    if (st != 0) {
        // The line of an older stage must not stand in for the previous one.
        show_file_error(read_error_text(kDubieg, 0, st));
        N = 0;
        ISTAT = static_cast<std::int16_t>(std::min(st, 32767));
    }
}

void Tovurk() {
    set_previous_line(Waltle); // the subgrade iteration takes the previous stage's line from here
    kor::Winclr(8, 1);
    kor::Locate(8, 1, 3);
    kor::Wrtxti(8, 614);
    Ausein(1);
    for (tovucm.IAUS = 1; tovucm.IAUS <= eindat.NAUS; ++tovucm.IAUS) {
        kor::Berwin(stage_text(), plat::Text<25>(""));
        std::int16_t nsub = 0, kase = 0, status = 0;
        Comaus(nsub, kase, status);
        if (status != 0) {
            tovucm.KFEHL = 1;
            return;
        }
        open_scratch(kErgebn, 4);
        close_scratch();
        Beraus(nsub, kase);
        if (tovucm.KFEHL == 1)
            return;
        write_deflection_line();
        if (tovucm.KFEHL == 1)
            return;
    }
}

} // namespace tovu
