// The excavation input program's hand-on to the calculation, on the framework's start-up, position
// list and hand-over file, as the programs of the suite do it.
#include "environment/tovuein/hand_on.h"

#include "Library/Msklib/shell/chaist.h"
#include "Library/Msklib/shell/datu.h"
#include "Library/Msklib/shell/handfeld.h"
#include "Library/Msklib/shell/inialr.h"
#include "Library/Msklib/shell/openan.h"
#include "Library/Msklib/shell/pfadx.h"
#include "Library/Msklib/shell/plsir.h"
#include "Library/Msklib/shell/position_steps.h"
#include "Library/Msklib/shell/stapeiqw.h"
#include "incl/commal.h"
#include "incl/compos.h"
#include "incl/qwmeta.h"
#include "platform/runtime/channel.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/cp850_literal.h"
#include "platform/runtime/host_path.h"
#include "platform/runtime/message.h"
#include "platform/runtime/program_end.h"

#include <unistd.h>

#include <cstdlib>

namespace env {

namespace {

using namespace plat::literals;

[[noreturn]] void refuse(const std::string &utf8_text) {
    const std::string text = plat::utf8_to_cp850(utf8_text);
    plat::message_box(text, "Baugrubeneingabe"_cp850, plat::BoxIcon::Error);
    throw plat::ProgramEnd(1, "ENDE", text);
}

// The framework's start-up as the input program, then the row of the position NAME in the list
// (refused when it is not there or not an excavation position).
int find_position(const std::string &name, msk::ArbiRecord &arbi) {
    plat::Arr<plat::Text<12>, 5> files;
    files(1) = "TOVUEIN";
    files(2) = "TOVU";
    plat::Arr<plat::Text<5>, 5> ids;
    ids(1) = ids(2) = plat::Text<5>("Q.120");
    msk::Inialr(16, 10, 0, 0, 16, plat::Text<5>("Q.120"), files, plat::Text<50>("BAUGRUBENVERBAU"), 7,
                plat::Text<8>("RECHNEN"), plat::Text<5>(""), plat::Text<10>("24.09.1991"), ids, 0, 2);

    const plat::Text<16> wanted(name);
    int row = 0;
    for (int r = 1; row == 0; ++r) {
        if (msk::Plrr(r, msk::commal.kanal, arbi.kinds, arbi.pint, arbi.preal, arbi.text1, arbi.text2,
                      arbi.text34, arbi.pname, arbi.prgid) != 0)
            refuse("Position " + plat::cp850_to_utf8(name) + " steht nicht in der Positionsliste");
        if (arbi.pname == wanted)
            row = r;
    }
    if (arbi.prgid != plat::Text<5>("Q.120"))
        refuse("Position " + plat::cp850_to_utf8(name) + " ist keine Baugrubenposition");
    return row;
}

// The batch list "STAP": the named positions in their order, the rest of its 60 rows empty.
void write_batch_list(const std::vector<std::string> &names, const std::vector<int> &rows) {
    std::vector<std::string> batch;
    for (std::size_t k = 0; k < names.size(); ++k)
        batch.push_back(std::string(plat::Text<16>(names[k]).view()) + "Q.120" + msk::int_field(rows[k], 4) +
                        "   0       ");
    // the first row that cannot be written stops the writing, and the close says so and ends the
    // run before the hand-on
    msk::Closan_or_end(msk::commal.kanstp, msk::write_batch_rows(batch));
}

// The host path of the project folder.
std::filesystem::path project_folder() {
    int length = 0;
    plat::Text<80> folder;
    msk::Pfadnr(2, length, folder);
    std::filesystem::path host;
    if (plat::map_legacy_path(std::string(folder.view().substr(0, std::size_t(length))), host) != 0)
        refuse("Projektordner nicht erreichbar");
    return host;
}

void report_position_files(int report_fd, int row) {
    if (report_fd < 0)
        return;
    PositionFiles f;
    plat::Text<14> list;
    msk::Posnsr(row, 3, list);
    const std::filesystem::path folder = project_folder();
    f.print_list = folder / std::string(plat::trim(list.view()));
    f.position_list = folder / "PLANN";
    f.row = row;
    const std::string line = position_files_line(f);
    [[maybe_unused]] const auto written = ::write(report_fd, line.data(), line.size());
}

// The hand-on of position ROW to the calculation, as the shell's chaining tail does it: the run
// state in "stapcom" — a batch run (no print switches, nothing shown, no box waits) or a direct
// one (the listing shown at the end), so that no earlier run's state stands —, the current
// position, the hand-over file and the chain. The row's listing mark is cleared first: only a run
// that ends without error sets it again, so a failed run cannot pass for the last good one.
[[noreturn]] void hand_on(msk::ArbiRecord &arbi, int row, bool batch, int report_fd) {
    std::string kinds(arbi.kinds.view());
    kinds[2] = '0';
    arbi.kinds = kinds;
    msk::Plwr(row, msk::commal.kanal, arbi.kinds, arbi.pint, arbi.preal, arbi.text1, arbi.text2, arbi.text34,
              arbi.pname, arbi.prgid);

    msk::qwmeta.wert(3) = batch ? 2 : 1;
    for (int i = 16; i <= 19; ++i)
        msk::qwmeta.wert(i) = batch ? 0 : 1;
    msk::qwmeta.flags(1) = 0;

    msk::compos.kinds = arbi.kinds;
    msk::compos.pint = arbi.pint;
    msk::compos.preal = arbi.preal;
    msk::compos.ptitel = arbi.text34;
    msk::compos.posnr = row;
    msk::compos.pname = arbi.pname;
    msk::compos.ptext1 = arbi.text1;
    msk::compos.ptext2 = arbi.text2;
    msk::compos.prgid = arbi.prgid;
    msk::Posnsr(row, 1, msk::compos.datnam);
    arbi.posnr = row;
    msk::Posnsr(row, 1, arbi.datnam);
    msk::Plsir(3, arbi, 2);

    msk::commal.wert1 = msk::commal.wert2 = 1;
    msk::commal.nexprg = "TOVU";
    if (!msk::write_stapcom_and_lposn(true))
        refuse("Datei der letzten Position nicht schreibbar");
    report_position_files(report_fd, row);
    msk::Chai30(plat::Text<30>("TOVU"));
}

} // namespace

std::string position_files_line(const PositionFiles &f) {
    return f.print_list.string() + '\t' + f.position_list.string() + '\t' + std::to_string(f.row) + '\n';
}

bool read_position_files_line(const std::string &line, PositionFiles &f) {
    const std::size_t a = line.find('\t'), b = a == std::string::npos ? a : line.find('\t', a + 1);
    if (b == std::string::npos)
        return false;
    f.print_list = line.substr(0, a);
    f.position_list = line.substr(a + 1, b - a - 1);
    f.row = std::atoi(line.c_str() + b + 1);
    return f.row > 0;
}

void hand_on_to_calculation(tovu::TovuInput &input, const std::string &name, int report_fd) {
    msk::ArbiRecord arbi;
    const int row = find_position(name, arbi);

    // Its input file in the project folder, then the list says that it has one.
    msk::Posnsr(row, 1, arbi.datnam);
    const std::filesystem::path file = project_folder() / std::string(plat::trim(arbi.datnam.view()));
    if (const std::string err = tovu::write_tovu_input(input, file); !err.empty())
        refuse(err);
    std::string kinds(arbi.kinds.view());
    kinds[0] = '1';
    arbi.kinds = kinds;

    hand_on(arbi, row, false, report_fd);
}

void start_batch_position(const std::vector<std::string> &names, std::size_t index, int report_fd) {
    msk::ArbiRecord arbi;
    const std::string &name = names[index];
    const int row = find_position(name, arbi);
    if (arbi.kinds.at(1) != '1')
        refuse("Position " + plat::cp850_to_utf8(name) + " hat noch keine Eingabe");
    if (arbi.pint(15) == 1)
        refuse("Position " + plat::cp850_to_utf8(name) +
               " ist nur zwischengespeichert; sie kann erst nach dem Speichern der vollständigen Eingabe "
               "berechnet werden");

    // The batch list with the positions not yet run, this one first.
    std::vector<std::string> rest(names.begin() + std::ptrdiff_t(index), names.end());
    std::vector<int> rows(rest.size(), 0);
    rows[0] = row;
    write_batch_list(rest, rows);

    hand_on(arbi, row, true, report_fd);
}

} // namespace env
