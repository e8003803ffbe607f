// Ends a program and names what follows it: the next program of the chain, the editor on the print
// list or the project manager. The program's main catches the end, closes the channels and chains.
#include "Library/Msklib/shell/chaist.h"

#include "Library/Msklib/masks/pdcopy.h"
#include "Library/Msklib/shell/chaiet.h"
#include "Library/Msklib/shell/iniqwwin.h"
#include "Library/Msklib/shell/laenge.h"
#include "Library/Msklib/shell/openan.h"
#include "Library/Msklib/shell/pronsl.h"
#include "incl/allgpf.h"
#include "incl/commal.h"
#include "incl/compos.h"
#include "incl/qwmeta.h"
#include "platform/outside/tessal.h"
#include "platform/runtime/channel.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/guarded.h"
#include "platform/runtime/message.h"
#include "platform/runtime/program_end.h"
#include "platform/window/window.h"

#include <algorithm>
#include <string>

namespace msk {

namespace {

// The position name for the editor, in the Windows character set.
std::string position_name_for_editor() {
    std::string name = trim(compos.pname.view());
    name = plat::oem_to_ansi(name);
    compos.pname = name;
    return name;
}

} // namespace

void Prgend() {
    if (!plat::has_current_window())
        return;
    Pdfrei();
    Pafrei();
    release_program_window();
}

void Chai30(const plat::Text<30> &target) {
    stop_status_clock();
    Chaist(target);
    throw plat::ProgramEnd(0, trim(target.view()), "Programmende");
}

void chain_after_failure(const plat::Text<30> &target, int exit_code, const std::string &reason) {
    try {
        Chai30(target);
    } catch (plat::ProgramEnd &end) {
        // A next program that cannot be started keeps its own code; otherwise the failure is what
        // ended the run, not a normal program end.
        if (end.exit_code == 0)
            end.exit_code = exit_code;
        end.reason = reason;
        throw;
    }
}

void end_after_fault(const std::string &message) {
    if (qwmeta.wert(3) != 2)
        plat::message_box(message, "Fehler", plat::BoxIcon::Error);
    Prgend();
    chain_after_failure(plat::Text<30>("STAPEL"), plat::kExitFault, message);
}

void Chaist(const plat::Text<30> &target) {
    const std::string t(target.view());
    if (t.rfind("ENDE", 0) == 0 || t.rfind("START", 0) == 0 || t[0] == ' ') {
        plat::SetForeground_VemtraxQXManager();
        throw plat::ProgramEnd(0, "", "Programmende");
    }
    if (t.rfind("AUSG", 0) == 0) {
        const int mode = qwmeta.wert(3);
        std::string cmd = mode != 0 ? "Brixt32.exe /s " : "Brixt32.exe /p /s ";
        plat::Text<12> first, second;
        pronamew_fields(1, commal.prgkod, first, second);
        const std::string project_arg = trim(second.view());
        const std::string name = position_name_for_editor();
        std::string folder, file;
        if (t.substr(4, 2) == "QW") {
            folder = "c:\\vemtrax\\";
            file = "druck.lst";
        } else {
            plat::Text<40> f;
            int len = 0;
            Cprpfd(f, len);
            folder = std::string(f.view().substr(0, static_cast<std::size_t>(std::clamp(len, 0, 40))));
            file = name;
        }
        if (mode != 0 && plat::Run_MDI_Window(folder + file + '\0') != 0)
            return;
        const std::string tail =
            " /prj " + folder.substr(0, folder.empty() ? 0 : folder.size() - 1) + " /pos " + file;
        if (qwmeta.direkt == 1 && qwmeta.druck == 1)
            cmd = cmd.substr(0, cmd.size() - 4) + tail; // no project argument, "/s" replaced
        else
            cmd += project_arg + tail;
        if (plat::Run_Next_Windows_Program(cmd + '\0') != 0)
            throw plat::ProgramEnd(kExitNotStarted, "", "Editor nicht gefunden");
        return;
    }
    if (t.rfind("BIBV", 0) == 0) {
        plat::Text<12> first, second;
        pronamew_fields(1, commal.prgkod, first, second);
        if (plat::Run_Next_Windows_Program("QXMAN.EXE /s " + trim(second.view()) + '\0') != 0)
            throw plat::ProgramEnd(kExitNotStarted, "", "Projektverwaltung nicht gefunden");
        return;
    }
    // A next program that cannot be started ends the run with a failure, not as if it ran.
    if (plat::Run_Next_Program(trim(t) + '\0') != 0)
        throw plat::ProgramEnd(kExitNotStarted, trim(t), "Programm nicht gefunden: " + trim(t));
}

void Cprpfd(plat::Text<40> &folder, int &length) {
    const std::string f2(allgpf.pfad(2).view().substr(0, 14));
    const std::string descriptor = f2.substr(0, 11) + "cpr00000.000";
    const char drive = f2[0];
    std::string name;
    // The descriptor is only read: a missing one means no names, it is not created.
    int st = -1;
    Openan(31, st, static_cast<int>(descriptor.size()), descriptor, 2, 1, 2, 0, 0, 10);
    if (st == 0) {
        std::string line;
        while (plat::channels().read_record(31, line) == 0) {
            line.resize(std::min<std::size_t>(line.size(), 128));
            if (line.rfind("$NAME:", 0) == 0) {
                const std::string rest = line.size() > 19 ? line.substr(19) : std::string();
                // The result must fit its 40 characters: drive, ":\", name, "\".
                name = trim(rest).substr(0, 36);
            } else if (line.rfind("$PFAD:", 0) == 0 && line.size() >= 22 &&
                       line.substr(19, 3) == f2.substr(11, 3)) {
                break;
            }
        }
    }
    plat::channels().close(31);
    std::string result = std::string(1, drive) + ":\\" + name + "\\";
    folder = result;
    length = static_cast<int>(result.size());
}

} // namespace msk
