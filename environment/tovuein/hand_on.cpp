// The excavation input program's hand-on to the calculation, on the framework's start-up, position
// list and hand-over file, as the programs of the suite do it.
#include "environment/tovuein/hand_on.h"

#include "Library/Msklib/shell/chaist.h"
#include "Library/Msklib/shell/datu.h"
#include "Library/Msklib/shell/inialr.h"
#include "Library/Msklib/shell/pfadx.h"
#include "Library/Msklib/shell/plsir.h"
#include "incl/commal.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/cp850_literal.h"
#include "platform/runtime/host_path.h"
#include "platform/runtime/message.h"
#include "platform/runtime/program_end.h"

namespace env {

namespace {

using namespace plat::literals;

[[noreturn]] void refuse(const std::string &utf8_text) {
    const std::string text = plat::utf8_to_cp850(utf8_text);
    plat::message_box(text, "Baugrubeneingabe"_cp850, plat::BoxIcon::Error);
    throw plat::ProgramEnd(1, "ENDE", text);
}

} // namespace

void hand_on_to_calculation(TovuInput &input, const std::string &name) {
    plat::Arr<plat::Text<12>, 5> files;
    files(1) = "TOVUEIN";
    files(2) = "TOVU";
    plat::Arr<plat::Text<5>, 5> ids;
    ids(1) = ids(2) = plat::Text<5>("Q.120");
    msk::Inialr(16, 10, 0, 0, 16, plat::Text<5>("Q.120"), files, plat::Text<50>("BAUGRUBENVERBAU"), 7,
                plat::Text<8>("RECHNEN"), plat::Text<5>(""), plat::Text<10>("24.09.1991"), ids, 0, 2);

    // The position's row of the list.
    msk::ArbiRecord arbi;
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

    // Its input file in the project folder, then the list says that it has one.
    msk::Posnsr(row, 1, arbi.datnam);
    int length = 0;
    plat::Text<80> folder;
    msk::Pfadnr(2, length, folder);
    std::filesystem::path host;
    if (plat::map_legacy_path(std::string(folder.view().substr(0, std::size_t(length))) +
                                  std::string(plat::trim(arbi.datnam.view())),
                              host) != 0)
        refuse("Projektordner nicht erreichbar");
    if (const std::string err = write_tovu_input(input, host); !err.empty())
        refuse(err);
    std::string kinds(arbi.kinds.view());
    kinds[0] = '1';
    arbi.kinds = kinds;
    msk::Plwr(row, msk::commal.kanal, arbi.kinds, arbi.pint, arbi.preal, arbi.text1, arbi.text2, arbi.text34,
              arbi.pname, arbi.prgid);

    arbi.posnr = row;
    msk::Plsir(3, arbi, 2);
    msk::Chai30(plat::Text<30>("TOVU"));
}

} // namespace env
