// The direct start of the input program with a position name: the project manager names the
// position and tells in the batch file whether it is new, to be opened or its input printed.
#include "Library/Msklib/shell/mask.h"

#include "Library/Msklib/masks/lmdraw.h"
#include "Library/Msklib/shell/chaist.h"
#include "Library/Msklib/shell/datu.h"
#include "Library/Msklib/shell/laenge.h"
#include "Library/Msklib/shell/loadbind.h"
#include "Library/Msklib/shell/openan.h"
#include "Library/Msklib/shell/position_steps.h"
#include "Library/Msklib/shell/possr.h"
#include "incl/commal.h"
#include "incl/compos.h"
#include "incl/comzus.h"
#include "incl/qwmeta.h"
#include "platform/outside/tessal.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/guarded.h"
#include "platform/runtime/host_path.h"
#include "platform/runtime/message.h"
#include "platform/runtime/program_end.h"

#include <filesystem>
#include <string>

namespace msk {

namespace {

[[noreturn]] void stop(const char *why) {
    Prgend();
    throw plat::ProgramEnd(0, "", why);
}

// A position added without an input (by the project manager or the set-up tool) has no input file
// yet. A folder that cannot be mapped is left to the copy to report.
bool has_input_file() {
    plat::Text<14> dat;
    Posnsr(compos.posnr, 1, dat);
    std::filesystem::path host;
    std::error_code ec;
    return plat::map_legacy_path(folder_path(2) + trim(dat.view()), host) != 0 ||
           std::filesystem::exists(host, ec);
}

// The name as the shell holds it: the command line gives it in the window's character set.
plat::Text<16> oem_name(const plat::Text<16> &argument) {
    return plat::Text<16>(plat::ansi_to_oem(argument.view()));
}

} // namespace

void Modifi(plat::Text<16> &name) {
    ShellWork &w = comzus.work;
    qwmeta.direkt = 1;
    if (commal.iexit == 3) {
        finish_escaped_input();
        stop("Eingabe mit Esc verlassen");
    }
    if (qwmeta.druck == 1)
        commal.status = 5;

    if (qwmeta.zweit == 1) {
        // A new position of the argument's name.
        commal.status = 1;
        if (name.view().substr(0, 10) == kUsedArgument) {
            Lwmode(2);
            stop("Neue Position angelegt");
        }
        // Converted like a name to open, so the same argument finds it again later.
        w.name = name == plat::Text<16>("XXXXXXXXXXXXXXXX") ? plat::Text<16>() : oem_name(name);
        name = kUsedArgument;
        w.description.fill(plat::Text<66>());
        w.number = 0;
        Menspe(0);
        for (;;) {
            new_position_screen(true);
            Datbed(w.description);
            if (commal.iexit == 3) {
                Lwmode(2);
                stop("Beschreibung mit Esc verlassen");
            }
            if (commal.iexit == 5)
                continue;
            int st = 0;
            Datarw(commal.kandat, w.description, st);
            delete_transfer_work_files();
            Menspe(1);
            return;
        }
    }

    // Open the position (or print its input).
    Menspe(0);
    w.name = "";
    w.number = 0;
    w.text1 = compos.ptext1;
    w.text2 = compos.ptext2;
    Plnlad(1);
    w.code = commal.prgkod;
    w.name = oem_name(name);
    int count = 0, found = 0, slot = 0;
    Possr(0, commal.steuer, commal.status, count, found, slot, w.code, w.name, w.code_index, commal.prgids);
    if (found != 0 || slot == 0) {
        // Only a name of the position list can be opened; the list gets a new one from the set-up tool.
        plat::mesbox(std::string(name.view()) + " POSITION NICHT VORHANDEN\nEine neue Position legt " +
                     "setup_project --add WURZEL " + trim(name.view()) + " an.");
        Plnfre(1);
        Prgend();
        throw plat::ProgramEnd(plat::kExitFault, "", "Position nicht vorhanden");
    }
    w.number = slot;
    Lmtief(25, 27, 43, " " + std::string(w.name.view()));
    plat::Text<50> f1, f2;
    plat::Text<16> pname;
    plat::Text<5> code;
    Plrr(slot, commal.kanpl, compos.kinds, compos.pint, compos.preal, f1, f2, compos.ptitel, pname, code);
    compos.pname = w.name;
    compos.posnr = w.number;
    compos.ptext1 = w.text1;
    compos.ptext2 = w.text2;
    compos.prgid = w.code;
    plat::Text<50> user;
    plat::get_name(user);
    if (claim_is_free_or_mine(slot, user))
        take_claim(slot, user);
    else
        plat::Message_LockPosition();
    Posnsr(compos.posnr, 1, compos.datnam);
    if (!has_input_file()) {
        // Nothing to open: the position gets its first input, as a new one does.
        plat::message_box("Die Position " + trim(w.name.view()) +
                              " hat noch keine Eingabe; eine neue Eingabe wird angelegt.",
                          "Hinweis", plat::BoxIcon::Info);
        commal.status = 1;
        compos.kinds.at(1) = '1';
        delete_transfer_work_files();
        description_to_work_copy();
        Plnfre(1);
        write_current_arbi("");
        Menspe(1);
        return;
    }
    int st = 0;
    copy_work_files(st);
    if (st != 0) {
        free_claim(slot, user);
        Plnfre(1);
        plat::mesbox(std::string(name.view()) + " EINGABEDATEI SCHREIBGESCH\x9ATZT");
        stop("Eingabedatei nicht beschreibbar");
    }
    description_to_work_copy();
    Plnfre(1);
    write_current_arbi("");
    Menspe(1);
}

} // namespace msk
