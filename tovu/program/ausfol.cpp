// Writing and reading of "lschri.dat" through one record plan: ten support records, ZRMAX, and the
// two switches, in the run time's record framing.
#include "tovu/program/ausfol.h"

#include "Library/Msklib/shell/openan.h"
#include "incl/grube.h"
#include "incl/nachwe.h"
#include "incl/rech1.h"
#include "incl/tovucm.h"
#include "incl/tvdatei.h"
#include "tovu/program/meldung.h"
#include "tovu/program/record_items.h"

namespace tovu {

namespace {

constexpr std::string_view kFile = "lschri.dat";

// Writer and reader both run this one template, so the record order cannot differ between them;
// the first nonzero status ends the plan.
template <class Io> int lschri_plan(Io &io) {
    // All ten supports go through whatever grube.IAL is, so the reader needs no count.
    for (int i = 1; i <= 10; ++i)
        if (int st = io.record({rech.WFED(i), rech.PFED(i), nachwe.algv(i)}); st != 0)
            return st;
    if (int st = io.record({rech.ZRMAX}); st != 0)
        return st;
    return io.record({rech.IZV, rech.KATYPA});
}

} // namespace

void Ausfol(std::int16_t MODE, std::int16_t &ISTAT) {
    ISTAT = 0;
    // Stage 1 has no earlier state to read, so it returns before any file is opened; MODE 1 skips
    // this branch even in stage 1.
    if (MODE != 1 && tovucm.IAUS <= 1) {
        rech.ZRMAX = 0;
        rech.KATYPA = 0;
        rech.IZV = 0;
        for (int i = 1; i <= grube.IAL; ++i) {
            rech.WFED(i) = grube.VAL(i);
            rech.PFED(i) = grube.PVAL(i);
            nachwe.algv(i) = grube.SALMIN(i);
            rech.PAN(i) = 0;
        }
        return;
    }
    const int unit = tovucm.KANAL(4);
    int status = 0;
    msk::Openan(unit, status, static_cast<int>(kFile.size()), kFile, 3, 2, 2, 0, tvdatei.IORDN, 0);
    int st = 0;
    if (MODE == 1) {
        RecordWriter out(unit, plat::channels());
        st = lschri_plan(out);
    } else {
        RecordReader in(unit, plat::channels());
        st = lschri_plan(in);
    }
    // Closed after a failed record too, since Scherg uses channel KANAL(4) as well.
    int close_status = 0;
    msk::Closan(unit, close_status);
    // A close fault counts only when the records went through, so the first fault is the one
    // reported.
    if (st == 0)
        st = close_status;
    if (st != 0) {
        show_file_error(MODE == 1 ? write_error_text(kFile, st) : read_error_text(kFile, 0, st));
        // Capped to fit 16 bits: 40000 becomes 32767 instead of wrapping to a negative number.
        ISTAT = static_cast<std::int16_t>(st > 32767 ? 32767 : st);
    }
}

} // namespace tovu
