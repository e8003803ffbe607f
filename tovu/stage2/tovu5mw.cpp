// The main routine of the second stage tovu5: takes over the position and the calculation state that
// the first stage left, forms and designs the envelope over all stages when the input asks for it,
// converts the finished listing into the print list and hands on to the editor or the batch run.
#include "Library/Msklib/masks/eas.h"
#include "Library/Msklib/masks/lmgpma.h"
#include "Library/Msklib/shell/chaist.h"
#include "Library/Msklib/shell/datu.h"
#include "Library/Msklib/shell/inialr.h"
#include "Library/Msklib/shell/iniqwwin.h"
#include "Library/Msklib/shell/lbconf.h"
#include "Library/Msklib/shell/openan.h"
#include "Library/Msklib/shell/plsir.h"
#include "Library/Msklib/shell/zeilzn.h"
#include "incl/commal.h"
#include "incl/compos.h"
#include "incl/eindat.h"
#include "incl/gracom.h"
#include "incl/tovucm.h"
#include "incl/tvdatei.h"
#include "incl/txtkor.h"
#include "korlib5w/graphics.h"
#include "korlib5w/status.h"
#include "korlib5w/texts.h"
#include "platform/runtime/channel.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/cp850_literal.h"
#include "platform/runtime/guarded.h"
#include "platform/runtime/program_end.h"
#include "tovu/earthpressure/blocks.h"
#include "tovu/listing/echo.h"
#include "tovu/program/datinp.h"
#include "tovu/program/meldung.h"
#include "tovu/program/unfinished.h"
#include "tovu/run/run.h"
#include "tovu/run/window_hooks.h"
#include "tovu/stage2/envelope.h"
#include "tovu/stage2/stage2.h"

#include <string_view>

namespace tovu {

using namespace plat::literals;

namespace {

// The channel of the work files: one that no file of the shell uses (the shell's own units serve
// "ARB1", "ARB2" and the third entry of the unit table).
constexpr int kWorkUnit = 24;
constexpr int kWorkFolder = 4, kProjectFolder = 2;
constexpr int kBatchRun = 2;
constexpr int kPrintListKind = 3; // the position's data file that holds its print list
constexpr std::string_view kListing = "ARB2";

// Whether "ARB2" holds the first stage's listing: it is there and not empty. The first stage writes
// the file anew at its start, so whatever it holds is this run's, whichever of its print switches
// wrote it; a listing only the second stage writes starts the file anew.
bool listing_written() {
    int status = -1;
    const int unit = tovucm.KANAL(2);
    msk::Openan(unit, status, 4, kListing, 2, 1, 2, 0, kWorkFolder, 0);
    if (status == 1)
        return false;
    std::string line;
    const bool any = plat::channels().read_record(unit, line) == 0;
    int closed = 0;
    msk::Closan(unit, closed);
    return any;
}

// Opens "ARB2" to append to the first stage's listing, or to be written from its beginning.
void open_listing(bool append) {
    int status = 0;
    const int unit = tovucm.KANAL(2);
    if (append) {
        msk::Openan(unit, status, 4, kListing, 2, 1, 3, 0, kWorkFolder, 0);
        // appended beside the first stage's listing, which stays whole until the close
        plat::channels().replace_at_close(unit, true);
    } else
        msk::Openan(unit, status, 4, kListing, 3, 1, 2, 0, kWorkFolder, 0);
    kor::gracom.plot_unit = unit;
    kor::gracom.mode = 3;
    msk::Eas();
}

void graphics_setup() {
    kor::Gracom &g = kor::gracom;
    g.colour_switch = 1;
    for (int k = 1; k <= 8; ++k)
        g.colours(k) = 1;
    const int colours[8] = {15, 14, 15, 14, 10, 13, 13, 9};
    for (int k = 1; k <= 8; ++k)
        g.colours(k) = colours[k - 1];
    g.plot_switch = kor::kRecording;
    g.plot_unit = tovucm.KANAL(2);
    g.mode = 3;
    g.frame_w = 14.43f, g.frame_h = 8.9f, g.frame_w3 = 21.5f, g.frame_h3 = 12.9f;
    std::int32_t v = 0;
    msk::Gbconf(10, v);
    g.settings(1) = v;
    msk::Gbconf(11, v);
    g.settings(2) = v;
    kor::screen_from_settings();
}

// Hands on through "arbi": to the editor (AUSG) or, in a batch run and after an error, to the batch
// controller; after an error (FAILURE says which) the run ends with it.
[[noreturn]] void hand_on(msk::ArbiRecord &arbi, int mode, const std::string &failure = "") {
    arbi.last = "STAPEL.EXE";
    arbi.last_len = 10;
    msk::Plsir(msk::commal.kanal, arbi, kBatchRun);
    int closed = 0;
    msk::Closan(msk::commal.kanal, closed);
    plat::channels().close(kor::kTextChannel);
    msk::Prgend();
    const plat::Text<30> next(mode == kBatchRun ? "STAPEL" : "AUSG");
    if (!failure.empty())
        msk::chain_after_failure(next, plat::kExitFault, plat::utf8_to_cp850(failure));
    msk::Chai30(next);
}

} // namespace

void tovu5mw() {
    // 1. to 5. start-up, program texts, graphics and the unit table
    kor::txtkor.stem = "tovu";
    Tvinit();
    show_engine_in_window();
    msk::Ldresw();
    plat::Arr<plat::Text<12>, 5> files;
    plat::Arr<plat::Text<5>, 5> words;
    msk::Inialr(16, 10, 0, 0, 16, plat::Text<5>("Q.120"), files, plat::Text<50>("BAUGRUBENVERBAU"), 7,
                plat::Text<8>("RECHNEN"), plat::Text<5>(""), plat::Text<10>("24.09.1991"), words, 0, 2);
    kor::txtkor.pool_size = 9800;
    kor::txtkor.capacity = 1400;
    kor::txtkor.pool_fill = 0;
    kor::txtkor.drawings = 0;
    kor::Intxtn();
    tovucm.KANAL(1) = msk::commal.kanarb;
    tovucm.KANAL(2) = msk::commal.kandum;
    tovucm.KANAL(3) = msk::commal.kanmet;
    tovucm.KANAL(4) = kWorkUnit;
    graphics_setup();
    tvdatei.IORDN = kWorkFolder;
    tovucm.KFEHL = 0;

    // 6. the position handed over, locked for this user (a foreign lock ends the run towards "STAPEL")
    msk::ArbiRecord arbi = msk::take_handed_position(msk::commal.kanal);
    int status = 0;
    msk::Ldatena(status);
    const int copied = status;
    if (run_unfinished()) {
        // What the work folder holds is an earlier run's or a part of the stopped one's: nothing is
        // taken over, listed or marked, and the print list stays as it was.
        show_file_error("Die erste Stufe der Berechnung von Position " +
                        plat::cp850_to_utf8(std::string(plat::trim(msk::compos.pname.view()))) +
                        " ist nicht abgeschlossen; ihre Übergabedateien werden nicht übernommen, die "
                        "Druckliste bleibt, wie sie war.");
        hand_on(arbi, kBatchRun, "erste Stufe nicht abgeschlossen");
    }

    // 7. the print list of the position, clock on
    int print_unit = 0, clock = 0;
    msk::Zeilzn(12, 1, status, 0, "");
    msk::Zeilzn(5, -1, print_unit, 0, "");
    arbi.pint(1) = 0;
    plat::Text<14> print_file;
    msk::Posnsr(arbi.posnr, kPrintListKind, print_file);
    msk::Openan(print_unit, status, 11, print_file.view().substr(0, 11), 3, 1, 2, 0, kProjectFolder, 0);
    plat::channels().keep_unless_closed(print_unit); // a run that stops on the way leaves the last one
    msk::Lmgpma(1, 5, clock);

    // 8. the input again
    msk::Openan(tovucm.KANAL(1), status, 4, "ARB1", 2, 2, 2, 0, kWorkFolder, 0);
    int input_status = Datinp(tovucm.KANAL(1));
    msk::Closan(tovucm.KANAL(1), status);
    if (copied != 0) {
        // "ARB1" may hold an earlier input or another position's: the run ends as after an error
        input_status = copied;
        refuse_uncopied_input(copied);
    }

    // 9. to 13.
    msk::Potxa(status, 0, 0, 16, msk::compos.pname.view());
    kor::Berwin(plat::Text<25>("Berechnung läuft ..."_cp850), plat::Text<25>(msk::compos.pname.view()));
    open_listing(listing_written());
    Ausein(0);

    // 14. and 15. the first stage's state; the envelope only when it could be restored whole
    if (input_status != 0 || Rdcom2() != 0) {
        tovucm.KFEHL = 1;
    } else if (eindat.EHUELL == 1) {
        std::int16_t S = 0;
        Rkextr(S);
    }

    // 16. to 18. the listing into the print list
    int closed = 0;
    msk::Closan(tovucm.KANAL(2), closed);
    if (closed != 0) // its box has been shown: the print list stays as it was
        throw plat::ProgramEnd(1, "ENDE", "ARB2 nicht geschrieben");
    open_listing(false);
    Genrnd();
    if (tovucm.KFEHL != 0) // the envelope or the first stage's state failed: the list says so
        stopped_line("Fehler in der zweiten Stufe (Umhüllende)");
    clock = 0;
    msk::Lmgpma(1, 5, clock);
    msk::Closan(print_unit, closed);
    if (closed != 0) // its box has been shown; the last print list stays and is not marked as this run's
        throw plat::ProgramEnd(1, "ENDE", "Druckliste nicht geschrieben");
    // the print list is there after every run, a failed one included: it says how far it came
    mark_position(arbi);

    // 19. to 21. hand on: to the editor, or to the batch run and after an error
    int mode = kBatchRun;
    if (tovucm.KFEHL == 0)
        msk::Zeilzn(6, -1, mode, 0, "");
    hand_on(arbi, mode, tovucm.KFEHL != 0 ? "Fehler in der zweiten Stufe (Umhüllende)" : "");
}

} // namespace tovu
