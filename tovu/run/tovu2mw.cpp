// The excavation calculation program's main routine: start-up with the shell, the position of the
// hand-over file and its input, the listing work files, the stage loop, the hand-over to the second
// stage and the chain to the next program.
#include "Library/Msklib/masks/eas.h"
#include "Library/Msklib/masks/lmgpma.h"
#include "Library/Msklib/shell/chaist.h"
#include "Library/Msklib/shell/datu.h"
#include "Library/Msklib/shell/inialr.h"
#include "Library/Msklib/shell/laenge.h"
#include "Library/Msklib/shell/lbconf.h"
#include "Library/Msklib/shell/openan.h"
#include "Library/Msklib/shell/plsir.h"
#include "Library/Msklib/shell/zeilzn.h"
#include "incl/commal.h"
#include "incl/compos.h"
#include "incl/gracom.h"
#include "incl/qwmeta.h"
#include "incl/tovucm.h"
#include "incl/tvdatei.h"
#include "incl/txtkor.h"
#include "korlib5w/graphics.h"
#include "korlib5w/texts.h"
#include "platform/runtime/channel.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/cp850_literal.h"
#include "platform/runtime/guarded.h"
#include "platform/runtime/message.h"
#include "platform/runtime/program_end.h"
#include "platform/window/window.h"
#include "tovu/design/stage.h"
#include "tovu/earthpressure/blocks.h"
#include "tovu/listing/ausdru.h"
#include "tovu/program/datinp.h"
#include "tovu/program/unfinished.h"
#include "tovu/program/wrcom2.h"
#include "tovu/run/run.h"
#include "tovu/run/window_hooks.h"
#include "tovu/statics/statics.h"

#include <cerrno>

namespace tovu {

using namespace plat::literals;

namespace {

constexpr int kWorkFolder = 4;    // the position's folder: input, listing and stage files
constexpr int kProjectFolder = 2; // the print list
constexpr int kBatchRun = 2;      // the run mode of a batch run

void open_file(int unit, std::string_view name, int mode, int form) {
    int status = 0;
    msk::Openan(unit, status, static_cast<int>(name.size()), name, mode, form, 2, 0, kWorkFolder, 0);
}

void close_file(int unit) {
    int status = 0;
    msk::Closan(unit, status);
}

// Closes a file this run hands over; false when it could not be written whole (its box has been
// shown and the file of the earlier run stays).
bool closed_whole(int unit) {
    int status = 0;
    msk::Closan(unit, status);
    return status == 0;
}

// A file of the run could not be written (a full disk): nothing more is written, so the print list
// and the files of the last run stay as they are, and the run ends with the error. The mark of the
// unfinished run stays too.
[[noreturn]] void stop_after_write_error(std::string_view file) {
    throw plat::ProgramEnd(1, "ENDE", std::string(file) + " nicht geschrieben");
}

// A stopped calculation must not leave the print list of an earlier run as if it were this one's:
// what the stages printed up to the stop is converted into the print list (both passes, as the
// second stage would do), followed by the line that says why it stopped.
void convert_stopped_listing(const std::string &why) {
    const int arb2 = tovucm.KANAL(2);
    if (!closed_whole(arb2))
        stop_after_write_error("ARB2");
    open_file(arb2, "ARB2", 2, 1);
    Ausdru(1, 1264);
    open_file(arb2, "ARB2", 2, 1);
    Ausdru(2, 1265);
    close_file(arb2);
    stopped_line(why);
}

// The position of the hand-over file: its name, number and program, its lock, and its input file
// copied into "ARB1". Returns the status of the copy.
int bind_position() {
    msk::take_handed_position(tovucm.KANAL(1));
    close_file(tovucm.KANAL(1));
    int status = 0;
    msk::Ldatena(status);
    return status;
}

// The print list of the position (kind 3 in the project folder), started afresh.
int open_print_list() {
    int result = 0, unit = 0;
    msk::Zeilzn(12, 1, result, 0, "");
    msk::Zeilzn(5, -1, unit, 0, "");
    msk::compos.bildz = 0;
    plat::Text<14> name;
    msk::Posnsr(msk::compos.posnr, 3, name);
    int status = 0;
    msk::Openan(unit, status, 11, name, 3, 1, 2, 0, kProjectFolder, 0);
    // only a run that ends in order replaces the last print list; one that stops on the way leaves it
    plat::channels().keep_unless_closed(unit);
    int clock = 1;
    msk::Lmgpma(1, 5, clock);
    return unit;
}

void graphics_setup() {
    kor::gracom.colour_switch = 1;
    kor::txtkor.capacity = 1400;
    kor::txtkor.pool_size = 9800;
    kor::txtkor.pool_fill = 0;
    kor::Intxtn();
    kor::gracom.colours.fill(1);
    if (kor::gracom.colour_switch == 1) {
        const int colours[8] = {15, 14, 15, 14, 10, 13, 13, 9};
        for (int i = 1; i <= 8; ++i)
            kor::gracom.colours(i) = colours[i - 1];
    }
    // The engine's channels: "ARB1", "ARB2", a further work channel and the scratch channel.
    tovucm.KANAL(1) = msk::commal.kanarb;
    tovucm.KANAL(2) = msk::commal.kandum;
    tovucm.KANAL(3) = msk::commal.kanmet;
    tovucm.KANAL(4) = 4;
    tvdatei.IORDN = kWorkFolder;
    kor::gracom.plot_switch = kor::kRecording; // drawings go into the listing as records
    kor::gracom.plot_unit = tovucm.KANAL(2);
    kor::gracom.frame_w = 18.0f;
    kor::gracom.frame_h = 13.7f;
    kor::gracom.frame_w3 = 21.5f;
    kor::gracom.frame_h3 = 12.9f;
    msk::Gbconf(10, kor::gracom.settings(1));
    msk::Gbconf(11, kor::gracom.settings(2));
    kor::screen_from_settings();
}

[[noreturn]] void chain(const char *next) {
    msk::Prgend();
    msk::Chai30(plat::Text<30>(next));
}

// A stopped run: its print list, which says why, and on to the batch controller, which is told.
[[noreturn]] void chain_stopped(int print, const std::string &why) {
    if (!closed_whole(print))
        stop_after_write_error("Druckliste");
    msk::Prgend();
    msk::chain_after_failure(plat::Text<30>("STAPEL"), plat::kExitFault, plat::utf8_to_cp850(why));
}

} // namespace

void stopped_line(const std::string &why) {
    const std::string line = "*** Berechnung abgebrochen: " + why + " ***";
    const std::string cp = plat::utf8_to_cp850(line);
    msk::Fnwz7(static_cast<int>(cp.size()), cp);
    plat::run_log(cp);
}

std::string refuse_uncopied_input(int status) {
    const std::string why = "Eingabedatei ARB1 nicht lesbar (" + msk::position_input_not_taken(status) + ")";
    if (msk::qwmeta.wert(3) != kBatchRun)
        plat::message_box("Die Position " + msk::trim(msk::compos.pname.view()) +
                              " wird nicht berechnet: " + why,
                          "Baugrubenberechnung", plat::BoxIcon::Error);
    return why;
}

void tovu2mw() {
    kor::txtkor.stem = "tovu";
    Tvinit();
    plat::Arr<plat::Text<12>, 5> files;
    plat::Arr<plat::Text<5>, 5> codes;
    codes(1) = codes(2) = "Q.120";
    msk::Inialr(16, 10, 0, 0, 16, plat::Text<5>("Q.120"), files, plat::Text<50>("BAUGRUBENVERBAU"), 7,
                plat::Text<8>("RECHNEN"), plat::Text<5>(""), plat::Text<10>("24.09.1991"), codes, 0, 2);
    graphics_setup();
    Tvinit();
    show_engine_in_window();
    // The design marks the extremes of its force lines with the statics' routine.
    design_seam().suloex = Suloex;

    const int copied = bind_position();
    const int print = open_print_list();
    // From here until the hand-over is whole the work folder says that this run is not finished.
    if (mark_run_begun() != 0)
        stop_after_write_error("tovulauf.dat");
    if (copied == plat::kIoHostBase + ENOSPC || copied == plat::kIoHostBase + EFBIG ||
        copied == plat::kIoHostBase + EDQUOT) {
        refuse_uncopied_input(copied); // the disk is full: no line could be added to the print list
        stop_after_write_error("ARB1");
    }
    if (copied != 0) {
        // Without the position's own input "ARB1" may hold an earlier input or another position's:
        // nothing is calculated from it.
        const std::string why = refuse_uncopied_input(copied);
        stopped_line(why);
        chain_stopped(print, why);
    }
    open_file(tovucm.KANAL(1), "ARB1", 2, 2);
    const int input = Datinp(tovucm.KANAL(1));
    close_file(tovucm.KANAL(1));
    int status = 0;
    msk::Potxa(status, 10, 0, 0, "");
    if (input != 0) {
        // The reader has shown which record it could not read; nothing is computed from a part.
        const std::string why = "Eingabedatei ARB1 nicht lesbar";
        stopped_line(why);
        chain_stopped(print, why);
    }

    kor::txtkor.status = plat::Text<25>("Berechnung läuft ..."_cp850);
    // The listing is made anew beside the earlier run's, which stays until this one is whole.
    open_file(tovucm.KANAL(2), "ARB2", 3, 1);
    plat::channels().replace_at_close(tovucm.KANAL(2), false);
    open_file(tovucm.KANAL(4), "ergebn.dat", 3, 2);
    close_file(tovucm.KANAL(4));
    kor::gracom.mode = 3;
    if (plat::has_current_window())
        msk::Eas();

    Tovurk();

    if (tovucm.KFEHL != 0) {
        const std::string why = "Fehler in Bauphase " + std::to_string(tovucm.IAUS);
        convert_stopped_listing(why);
        chain_stopped(print, why);
    }
    if (Wrcom2() != 0)
        stop_after_write_error("commons.dat");
    if (!closed_whole(tovucm.KANAL(2)))
        stop_after_write_error("ARB2");
    // The print list is the second stage's to write: the head this run began is dropped at the
    // chain, so the last print list stands until the second stage's takes its place.
    mark_run_handed_over();
    chain("tovu5.exe");
}

} // namespace tovu
