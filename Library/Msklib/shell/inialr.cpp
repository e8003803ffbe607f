// Starts every program of the suite: fills the shell's blocks with the program's constants, reads
// the folder file, writes or reads the version, takes over the batch state, the control values and
// the last position, sets up window and mask library, loads the settings and the page footers.
#include "Library/Msklib/shell/inialr.h"

#include "Library/Msklib/masks/eas.h"
#include "Library/Msklib/masks/inimsk.h"
#include "Library/Msklib/masks/lmdraw.h"
#include "Library/Msklib/shell/chaist.h"
#include "Library/Msklib/shell/datu.h"
#include "Library/Msklib/shell/iniqwwin.h"
#include "Library/Msklib/shell/laenge.h"
#include "Library/Msklib/shell/lbconf.h"
#include "Library/Msklib/shell/lstapcom.h"
#include "Library/Msklib/shell/openan.h"
#include "Library/Msklib/shell/pfadx.h"
#include "Library/Msklib/shell/profile.h"
#include "Library/Msklib/shell/pronsl.h"
#include "incl/comdru.h"
#include "incl/comfilgr.h"
#include "incl/commal.h"
#include "incl/compos.h"
#include "incl/mskrun.h"
#include "incl/qwmeta.h"
#include "incl/vem_mqw.h"
#include "incl/vem_pos.h"
#include "platform/outside/tessal.h"
#include "platform/runtime/channel.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/host_path.h"
#include "platform/runtime/ini.h"
#include "platform/runtime/message.h"
#include "platform/runtime/program_end.h"
#include "platform/window/window.h"

#include <filesystem>
#include <string>
#include <system_error>

namespace msk {

namespace {

std::string footer_setting(std::string_view key, std::string_view fallback) {
    const std::string ansi = plat::ini_get_string(profile_path("vemtraqx.ini"), "Bueroname", key, fallback);
    return plat::ansi_to_oem(ansi);
}

void take_stapcom(const StapcomRecord &s) {
    qwmeta.kopf = s.head;
    for (int i = 1; i <= 20; ++i)
        qwmeta.wert(i) = s.values(i);
    commal.status = s.action;
    commal.wert1 = s.shell1;
    commal.wert2 = s.shell2;
    compos.posnr = s.posnr;
    for (int i = 1; i <= 3; ++i)
        qwmeta.flags(i) = s.flags(i);
    qwmeta.breal = s.real1;
    qwmeta.treal = s.real3;
    compos.pname = s.pname;
    commal.nexprg = s.program;
    compos.ptext1 = s.text1;
    compos.ptext2 = s.text2;
    comdru.fuss(1) = s.foot1;
    comdru.fuss(2) = s.foot2;
    for (int i = 1; i <= 4; ++i)
        qwmeta.wert4(i) = s.more(i);
    if (s.action == 5)
        qwmeta.druck = 1;
    if (s.action == 1)
        qwmeta.zweit = 1;
}

} // namespace

plat::Text<80> centred_footer(std::string_view text) {
    plat::Text<80> in(text);
    const int len = Laenge(80, in);
    // A footer of 77 to 80 characters starts in column 1 instead of before it.
    const int start = std::max(1, (76 - len) / 2 + 1);
    plat::Text<80> out;
    out.set_sub(static_cast<std::size_t>(start), 80, in.view().substr(0, static_cast<std::size_t>(len)));
    return out;
}

void Inialr(int start1, int print_channel, int start3, int start4, int start5,
            const plat::Text<5> &program_code, const plat::Arr<plat::Text<12>, 5> &program_files,
            const plat::Text<50> &title, int folder_name_length, const plat::Text<8> &folder_name,
            const plat::Text<5> &version, const plat::Text<10> &date,
            const plat::Arr<plat::Text<5>, 5> &program_ids, int start_mode_a, int start_mode_b) {
    // One run at a time in a work folder: a second start there ends before it reads or writes
    // anything of the run that works there.
    plat::hold_work_folder_or_end();

    // 1. Program constants.
    commal.planfl = (program_code == "Q.089" || program_code == "Q.090") ? 1 : 0;
    vem_pos = {};
    commal.prgkod = program_code;
    commal.titel = title;
    comdru.titel = title;
    plat::Text<5> vers = version;
    commal.prgids = program_ids;
    commal.status = 0;
    commal.possuc = 1;

    // 2. Channels, control value, start values, print-list switches, folder numbers, batch values.
    const Commal defaults;
    commal.kanal = defaults.kanal;
    commal.kanpl = defaults.kanpl;
    commal.kanps = defaults.kanps;
    commal.kanpx = defaults.kanpx;
    commal.kanpn = defaults.kanpn;
    commal.kanarb = defaults.kanarb;
    commal.kandum = defaults.kandum;
    commal.kanmet = defaults.kanmet;
    commal.kandat = defaults.kandat;
    commal.kan12 = defaults.kan12;
    commal.kanstp = defaults.kanstp;
    commal.steuer = 10;
    commal.start(1) = start1;
    commal.start(2) = print_channel;
    commal.start(3) = start3;
    commal.start(4) = start4;
    commal.start(5) = start5;
    commal.kandru = print_channel;
    qwmeta.nstart = 1;
    qwmeta.gestar = 0;
    comfilgr = {};
    qwmeta.wert.fill(0);
    commal.verlfl = 0;

    // 3. Folder table.
    int st = 0;
    Pfadx(commal.kanal, st, folder_name_length, folder_name.view());

    // The work copies lie in the current folder while the programs open them in folder 4: say so when
    // the two differ, instead of working on another position's copies.
    {
        const std::string f4 = folder_path(4);
        std::filesystem::path host;
        std::error_code ec;
        if (!f4.empty() && plat::map_legacy_path(f4, host) == 0 &&
            !std::filesystem::equivalent(host, std::filesystem::current_path(ec), ec))
            plat::message_box("Der Arbeitsordner " + f4 +
                                  " ist nicht der aktuelle Ordner.\n\r"
                                  "Arbeitsdateien werden im aktuellen Ordner angelegt.",
                              "Bemerkung", plat::BoxIcon::Warning);
    }

    // 4. The version letter is printed only when the office asks for it.
    if (footer_setting("PrintVersionsBuchstabe", "NEIN").rfind("NEIN", 0) == 0)
        vers.at(5) = ' ';

    // 5-8. Version file: the program that has a version writes it, the others read it.
    const int prgnr = program_number(program_code.view());
    if (start_mode_a != 1 && !program_code.blank()) {
        st = 0;
        Openan(commal.kanal, st, 5, "versv", 2, 2, 1, 15, 1, 10);
        if (prgnr >= 65) {
            if (!vers.blank()) {
                // into a copy that replaces the file whole; a version not written (a read-only
                // project, opened to look at) is said in the box and the start goes on
                int wst = plat::channels().replace_at_close(commal.kanal, true);
                if (wst == 0)
                    wst = plat::channels().write_direct(
                        commal.kanal, prgnr - 64, plat::RecordOut().text(vers.view()).text(date.view()));
                Closan_checked(commal.kanal, wst);
            } else {
                std::string rec;
                plat::channels().read_direct(commal.kanal, prgnr - 64, rec); // a short record reads as blanks
                vers = rec.substr(0, 5);
                commal.verlfl = 1;
            }
        }
        Closan(commal.kanal, st);
    }
    commal.versio = vers;
    comdru.versio = vers;

    // 9. Batch state.
    if (start_mode_a != 1) {
        st = 0;
        Openan(commal.kanal, st, 7, "stapcom", 2, 1, 2, 0, 1, 10);
        StapcomRecord s;
        Lstapcom(s, commal.kanal);
        take_stapcom(s);
    }

    // 10. Control values and the last position of the project.
    if (start_mode_a != 1 && start_mode_a != 2) {
        st = 0;
        Openan(commal.kanal, st, 7, "steuern", 2, 1, 2, 0, 2, 10);
        int v1 = 0, v2 = 0, v3 = 0, v4 = 0, v5 = 0;
        Lsteun(v1, v2, v5, v3, v4, commal.kanal);
        Closan(commal.kanal, st);
        commal.steuer = v1;
        int nr = 0;
        plat::Text<16> name;
        plat::Text<50> t1, t2;
        plat::Text<5> id;
        Lposle(commal.kanal, st, nr, name, t1, t2, id);
        Closan(commal.kanal, st);
        compos.posnr = 0;
    }

    // 11. Program-file table.
    if (start_mode_a != 1)
        commal.prgdat = program_files;

    // 12. The program name from "pronamew" for the caption.
    plat::Text<50> caption_title = title;
    if (start_mode_b > 0) {
        st = 0;
        Pronsl(commal.kanpn, st, program_code, caption_title);
    }

    // 13-14. Caption and window set-up; screen class -1 stops the program.
    std::string caption = plat::oem_to_ansi(trim(caption_title.view())) + trim("  V" + vers.str());
    caption = caption.substr(0, std::min<std::size_t>(caption.size(), 41));
    mskrun.caption = caption;
    const bool window = plat::has_current_window(); // batch runs and tests without a window skip its steps
    if (window) {
        iniqwwin(caption + '\0', program_code);
        if (vem_mqw.res == -1) {
            Prgend();
            throw plat::ProgramEnd(1, "", "Bildschirmklasse -1");
        }
    }

    // 15-16. Position list and mask library.
    plannf();
    if (window)
        Inimsk(0);

    // 17. Settings table and its copies into the batch state.
    Lbconf(st, commal.kanal, 10);
    std::int32_t v = 0;
    auto copy = [&](int entry, int value) {
        Gbconf(entry, v);
        qwmeta.wert(value) = v;
    };
    Gbconf(10, v);
    qwmeta.bconf10 = v;
    copy(11, 11);
    copy(14, 1);
    copy(15, 10);
    copy(16, 6);
    copy(13, 2);
    copy(59, 13);
    copy(60, 14);
    copy(67, 21);
    copy(68, 23);
    copy(73, 24);
    copy(72, 25);
    Gbconf(70, v);
    qwmeta.bconf70 = v;
    Gbconf(71, v);
    qwmeta.bconf71 = v;
    if (qwmeta.wert(21) <= 1)
        qwmeta.wert(21) = 7;
    if (qwmeta.wert(21) >= qwmeta.wert(23))
        qwmeta.wert(23) = 77;
    qwmeta.wert(22) = 1;
    for (int i = 1; i <= 4; ++i)
        qwmeta.tabel(i) = qwmeta.wert(15 + i);

    // 18. Page footers.
    comdru.fuss(1) = centred_footer(footer_setting("Fuss1", "Korvanheim Programmsysteme GmbH"));
    const std::string fuss_n = footer_setting("Fuss_N", "KUNDE");
    if (fuss_n.rfind("KUNDE", 0) == 0) {
        comdru.fuss(2) = centred_footer(footer_setting("Fuss2", " "));
        comdru.fuss(3) = centred_footer(footer_setting("Fuss3", " "));
    } else {
        comdru.fuss(2) = centred_footer(fuss_n);
        comdru.fuss(3) = "";
    }

    // 19. Print header.
    comdru.kopf.fill(plat::Text<50>());
    comdru.kopfnr.fill(0);
    comdru.schalt11 = 1;

    // 20-21. Empty mask screen; items that need the version.
    if (window) {
        Eas();
        if (commal.verlfl == 0)
            for (int item : {111, 109, 110})
                Menakt(0, item);
    }

    // 22.
    qwmeta.kankop = 0;
    qwmeta.bzust = 0;
}

} // namespace msk
