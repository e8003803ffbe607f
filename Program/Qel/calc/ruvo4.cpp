// The calculation program's main: start-up with the shell, the position and its lock, the status
// window, the converter, the engine and the chain to the output program.
#include "Program/Qel/calc/ruvo4.h"

#include "Library/Msklib/shell/chaist.h"
#include "Library/Msklib/shell/datu.h"
#include "Library/Msklib/shell/inialr.h"
#include "Library/Msklib/shell/laenge.h"
#include "Library/Msklib/shell/lstapcom.h"
#include "Library/Msklib/shell/openan.h"
#include "Library/Msklib/shell/pfadx.h"
#include "Library/Msklib/shell/plsir.h"
#include "Library/Msklib/shell/zeilzn.h"
#include "Program/Qel/Qel0123/position_entry.h"
#include "Program/Qel/Qel0123/projtest.h"
#include "Program/Qel/Qel0123/services.h"
#include "Program/Qel/Qel0123/wrdat.h"
#include "Program/Qel/calc/ruvo3.h"
#include "Program/Qel/engine/engine.h"
#include "Program/Qel/engine/miravo.h"
#include "incl/commal.h"
#include "incl/compos.h"
#include "incl/qwmeta.h"
#include "korlib5w/status.h"
#include "platform/runtime/channel.h"
#include "platform/runtime/cp850_literal.h"
#include "platform/runtime/host_path.h"
#include "platform/runtime/message.h"
#include "platform/runtime/program_end.h"

#include <filesystem>
#include <sstream>

namespace qel {

using namespace plat::literals;

namespace {

const plat::Text<30> kNextProgram("RUVOA.EXE");

// Results of an earlier run must never pass for this one. The engine keeps the old result file until
// the new one replaces it and leaves its run marker when it does not finish, so the output program
// sees a failed run; the design points are written only when the bending design runs, so an old
// "ZWISCH.TMP" goes before the engine starts.
void remove_old_results(const std::string &folder) {
    std::error_code ec;
    std::filesystem::remove(std::filesystem::path(folder) / "ZWISCH.TMP", ec);
}

constexpr const char *kStoppedUnreadable = "Berechnung abgebrochen: Eingabedatei ARB1 nicht lesbar";

// Where the reading of the input stopped, as the reader's status, phase and line give it; a value
// the reader refused is named instead of its error number.
std::string where_reading_stopped(int status) {
    const std::string what = status == plat::kIoEof ? "Dateiende" : "Lesefehler " + std::to_string(status);
    const std::string where = "Abschnitt " + std::to_string(last_read_phase()) + ", Zeile " +
                              std::to_string(last_read_line()) + ")";
    if (!last_read_reason().empty())
        return "(" + last_read_reason() + "; " + where;
    return "(" + what + " in " + where;
}

// The print list of the position says that this calculation stopped and why, in lines of the
// listing's width, and the position list marks it; the position's result summary goes, so no other
// position takes over the reactions of an earlier calculation.
void write_stopped_print_list(const std::string &headline, const std::string &where, msk::ArbiRecord &arbi) {
    plat::Text<14> name;
    msk::Posnsr(msk::compos.posnr, 3, name);
    int unit = 0;
    msk::Zeilzn(12, 1, unit, 1, " ");
    msk::Zeilzn(5, -1, unit, 1, " ");
    int status = 0;
    msk::Openan(unit, status, 11, name, 3, 1, 2, 0, 2, 0);
    msk::Wprint("Position " + msk::trim(msk::compos.pname.view()));
    msk::Wprint("");
    msk::Wprint("*** " + headline + " ***");
    // the reason indented, in as many lines of the listing's width as it takes
    std::istringstream words(where);
    std::string line = "   ";
    for (std::string word; words >> word;) {
        if (line.size() > 3 && line.size() + 1 + word.size() > 66) {
            msk::Wprint(line);
            line = "   ";
        }
        line += " " + word;
    }
    msk::Wprint(line);
    msk::Zeilzn(2, 0, unit, 1, " ");
    msk::Closan(unit, status);

    plat::Text<14> summary;
    msk::Posnsr(msk::compos.posnr, 7, summary);
    msk::Openan(unit, status, 11, summary, 4, 1, 2, 0, 2, 0);
    arbi.kinds.data()[6] = '0';
    mark_listing_present(arbi);
}

// A calculation that does not start leaves nothing of an earlier run: its results go, and the print
// list says why.
void withdraw_earlier_run(const std::string &headline, const std::string &where, msk::ArbiRecord &arbi) {
    std::error_code ec;
    for (const char *file : {"MRVDAT.123", "POS.MRV", "ZWISCH.TMP"})
        std::filesystem::remove(std::filesystem::path(work_folder()) / file, ec);
    write_stopped_print_list(headline, where, arbi);
}

// An input read in part is never calculated: the results and the listing of an earlier run go, the
// print list and the run log say why, a box tells the user (never in a batch run, which goes on
// with the batch controller), and the run ends with its lock released.
[[noreturn]] void stop_on_unreadable_input(const std::string &where, msk::ArbiRecord &arbi) {
    const std::string why = std::string(kStoppedUnreadable) + " " + where;
    withdraw_earlier_run(kStoppedUnreadable, where, arbi);
    if (msk::qwmeta.wert(3) != 2)
        plat::message_box("Die Eingabe der Position " + msk::trim(msk::compos.pname.view()) +
                              std::string(" kann nicht vollständig gelesen werden.\n"_cp850) + why,
                          "Fehler", plat::BoxIcon::Error);
    end_after_failure(why);
}

} // namespace

std::string work_folder() {
    int length = 0;
    plat::Text<80> legacy;
    msk::Pfadnr(4, length, legacy);
    std::filesystem::path host;
    if (plat::map_legacy_path(std::string(legacy.view().substr(0, std::size_t(std::max(length, 0)))), host) !=
        0)
        return ".";
    return host.string();
}

int Ruvo4() {
    plat::Arr<plat::Text<12>, 5> files;
    plat::Arr<plat::Text<5>, 5> words;
    msk::Inialr(16, 10, 0, 0, 16, plat::Text<5>("Q.065"), files, plat::Text<50>("STAHLBETONTRÄGER"_cp850), 7,
                plat::Text<8>("RECHNEN"), plat::Text<5>(""), plat::Text<10>("14.11.1996"), words, 0, 2);

    // The batch communication file: action state, position and texts of the batch run.
    int status = 0;
    const int stapcom = msk::commal.kanal;
    msk::Openan(stapcom, status, 7, "STAPCOM", 2, 1, 2, 0, 1, 1);
    msk::StapcomRecord batch;
    if (status == 0)
        msk::Lstapcom(batch, stapcom);

    // The position handed over, locked for this user (a foreign lock ends the run towards "STAPEL").
    msk::ArbiRecord arbi = msk::take_handed_position(msk::commal.kanal);
    msk::Ldatena(status);
    // Without the position's own input the work file may hold another position's beam.
    if (status != 0)
        stop_on_unreadable_input("(" + msk::position_input_not_taken(status) + ")", arbi);

    // The load-transfer tree of the position: a refused or deferred calculation ends the run here.
    plat::Text<31> own_name("Ruvo4.exe");
    int test_mode = 0;
    Projtest(own_name, test_mode);

    // The calculation reads the input without binding the load transfer.
    load_transfer_switch = 0;
    kor::Berwin(plat::Text<25>("Berechnung läuft"_cp850), plat::Text<25>(""));

    int read = 0;
    try {
        read = Ruvo3();
    } catch (const plat::ProgramEnd &end) {
        // The converter stopped (a load it cannot place): the run ends as it said, and the print
        // list, which the chain may show, gives the reason.
        withdraw_earlier_run("Berechnung abgebrochen", end.reason, arbi);
        throw;
    }
    if (read != 0)
        stop_on_unreadable_input(where_reading_stopped(read), arbi);
    miravo::Engine engine;
    engine.argum.folder = work_folder();
    engine.berwin = [](const std::string &a, const std::string &b) {
        kor::Berwin(plat::Text<25>(a), plat::Text<25>(b));
    };
    remove_old_results(engine.argum.folder);
    try {
        miravo::Miravo(engine);
    } catch (const plat::ProgramEnd &end) {
        // A fatal engine end has its record 9999 in the result file; the output program reports it.
        msk::Prgend();
        msk::Chai30(plat::Text<30>(end.next_program.empty() ? "RUVOA.EXE" : end.next_program));
    }
    msk::Prgend();
    msk::Chai30(kNextProgram);
}

} // namespace qel
