// Writes and reads the position hand-over file "arbi" between the programs of a chain, and takes
// and releases the position lock around the work of a program on the position.
#include "Library/Msklib/shell/plsir.h"

#include "Library/Msklib/shell/chaist.h"
#include "Library/Msklib/shell/handfeld.h"
#include "Library/Msklib/shell/openan.h"
#include "Library/Msklib/shell/pfadx.h"
#include "incl/allgpf.h"
#include "incl/commal.h"
#include "incl/compos.h"
#include "platform/outside/tessal.h"
#include "platform/runtime/channel.h"
#include "platform/runtime/host_path.h"
#include "platform/runtime/message.h"
#include "platform/runtime/program_end.h"

#include <algorithm>
#include <string>

namespace msk {

namespace {

std::string before_control(std::string_view s) {
    std::size_t n = 0;
    while (n < s.size() && static_cast<unsigned char>(s[n]) >= 0x20)
        ++n;
    return std::string(s.substr(0, n));
}

[[noreturn]] void damaged(const std::string &why) {
    plat::message_box("\x9A"
                      "bergabedatei arbi: " +
                          why + " - Programmstop",
                      "Fehler", plat::BoxIcon::Error);
    throw plat::ProgramEnd(kExitFatal, "", "arbi: " + why);
}

int field_int(std::string_view s, std::size_t pos, std::size_t w) {
    long long v = 0;
    if (pos >= s.size() || !read_int_field(s.substr(pos, w), v))
        return 0;
    return static_cast<int>(v);
}

// A folder taken over from "arbi" must be a project folder: it maps into a configured drive and
// holds the position list.
bool is_project_folder(const std::string &folder) {
    if (folder.size() < 4 || folder[1] != ':' || folder.back() != '\\')
        return false;
    int st = 0;
    const std::string plan = folder + "PLANN";
    if (plan.size() > static_cast<std::size_t>(kOpenanPathMax))
        return false;
    Openan(1, st, static_cast<int>(plan.size()), plan, 5, 2, 1, 400, 0, 10);
    return st == 1;
}

} // namespace

void Plsir(int channel, const ArbiRecord &rec, int folder) {
    std::string r18 = folder >= 1 && folder <= 10
                          ? folder_path(folder)
                          : std::string(rec.folder.view().substr(
                                0, static_cast<std::size_t>(std::clamp(rec.folder_len, 0, 80))));
    const std::string r19(
        rec.second_text.view().substr(0, static_cast<std::size_t>(std::clamp(rec.second_len, 0, 80))));
    int st = 0;
    Openan(channel, st, 4, "arbi", 3, 1, 2, 0, 4, 10);
    auto &ch = plat::channels();
    std::string r2, r3;
    for (int i = 1; i <= 15; ++i) {
        r2 += int_field(rec.pint(i), 5);
        r3 += real_field(rec.preal(i), 10, 3);
    }
    const std::string lines[20] = {rec.kinds.str(),
                                   r2,
                                   r3,
                                   int_field(rec.posnr, 5),
                                   int_field(rec.second, 5),
                                   rec.text1.str(),
                                   rec.text2.str(),
                                   rec.text34.str(),
                                   rec.pname.str(),
                                   rec.datnam.str(),
                                   rec.prgid.str(),
                                   int_field(rec.search, 5),
                                   rec.version.str(),
                                   rec.title.str(),
                                   rec.t14a.str(),
                                   rec.t14b.str(),
                                   rec.stem.str(),
                                   r18,
                                   r19,
                                   rec.last.str()};
    for (const std::string &l : lines)
        if (ch.write_record(channel, l) != 0)
            break; // the channel remembers it: the close keeps the old file and reports it
    Closan(channel, st);
    if (st != 0) {
        // The next program would take the old hand-over for this one: the chain ends here.
        Prgend();
        throw plat::ProgramEnd(kExitFatal, "", "arbi nicht geschrieben: " + plat::channel_status_text(st));
    }
    if (commal.verlfl == 1)
        plat::UnLockPosition(rec.posnr, folder_path(2) + '\0');
}

void Pllir(int channel, ArbiRecord &rec) {
    int st = 0;
    Openan(channel, st, 4, "arbi", 2, 1, 2, 0, 4, 10);
    auto &ch = plat::channels();
    std::string r[21];
    int got = 0;
    for (int i = 1; i <= 20; ++i) {
        if (ch.read_record(channel, r[i]) != 0)
            break;
        got = i;
    }
    Closan(channel, st);
    if (got < 19)
        damaged("unvollst\x84"
                "ndig (" +
                std::to_string(got) +
                " S\x84"
                "tze)");

    rec.kinds = r[1];
    for (int i = 1; i <= 12; ++i)
        rec.pint(i) = static_cast<std::int16_t>(field_int(r[2], static_cast<std::size_t>(i - 1) * 5, 5));
    rec.pint(13) = 4; // the 13th field holds the writer's version text
    rec.pint(14) = static_cast<std::int16_t>(field_int(r[2], 65, 5));
    rec.pint(15) = static_cast<std::int16_t>(field_int(r[2], 70, 5));
    rec.posnr = field_int(r[4], 0, 5);
    rec.second = field_int(r[5], 0, 5);
    std::string t1(50, ' ');
    t1[49] = '.';
    const std::string r6 = before_control(r[6]).substr(0, 50);
    t1.replace(0, r6.size(), r6);
    rec.text1 = t1;
    rec.text2 = r[7];
    rec.text34 = r[8];
    rec.pname = before_control(r[9]);
    rec.datnam = r[10];
    rec.prgid = r[11];
    rec.search = field_int(r[12], 0, 5);
    rec.version = r[13];
    rec.title = before_control(r[14]);
    rec.t14a = r[15];
    rec.t14b = r[16];
    rec.stem = r[17];
    rec.folder = r[18];
    rec.folder_len = static_cast<int>(std::min<std::size_t>(r[18].size(), 80));
    rec.second_text = r[19];
    rec.second_len = static_cast<int>(std::min<std::size_t>(r[19].size(), 80));
    if (got >= 20) {
        rec.last = r[20];
        rec.last_len = static_cast<int>(plat::len_trim(rec.last.view()));
    }

    if (commal.verlfl != 1)
        return;
    // The project folder of every later write comes from this file: it has to be a real project.
    const std::string folder(rec.folder.view().substr(0, static_cast<std::size_t>(rec.folder_len)));
    if (!is_project_folder(folder))
        damaged("kein Projektordner: " + folder);
    allgpf.pfad(2) = folder;
    allgpf.lpfad(2) = static_cast<std::int16_t>(folder.size());
    int locked = 0;
    plat::IsPositionLocked(rec.posnr, locked, folder + '\0');
    plat::Text<50> user;
    // The lock is taken at once; failing to take it counts as locked, so two programs cannot both
    // pass the test.
    if (locked == 0) {
        plat::get_name(user);
        locked = plat::LockPosition(rec.posnr, user.view(), folder + '\0');
    }
    if (locked == 2) {
        // Nobody holds it: the lock cannot be written (full disk, read-only project).
        plat::Message_LockPosition();
        Prgend();
        throw plat::ProgramEnd(kExitFatal, "", "Positionssperre nicht angelegt");
    }
    if (locked != 0) {
        plat::Message_LockPosition();
        Prgend();
        chain_after_failure(plat::Text<30>("STAPEL"), kExitPositionBusy,
                            "Die Position wird bereits bearbeitet");
    }
}

ArbiRecord take_handed_position(int channel) {
    ArbiRecord arbi;
    arbi.folder_len = arbi.second_len = 80;
    Pllir(channel, arbi);
    compos.posnr = arbi.posnr;
    compos.pname = arbi.pname;
    compos.prgid = arbi.prgid;
    return arbi;
}

} // namespace msk
