// Fills the folder table from the folder file at start-up and checks that the project folder holds
// a position list; when it does not, the configured drives are searched for a project and the folder
// file and the project-name file are pointed to it. Also the small routines on folder-file records.
#include "Library/Msklib/shell/pfadx.h"

#include "Library/Msklib/shell/laenge.h"
#include "Library/Msklib/shell/openan.h"
#include "incl/allgpf.h"
#include "platform/runtime/channel.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/host_path.h"
#include "platform/runtime/message.h"
#include "platform/runtime/program_end.h"

#include <algorithm>
#include <string>
#include <vector>

namespace msk {

namespace {

constexpr const char *kSystemFolder = "\\vemtrax\\p1w\\";
constexpr const char *kNamprPath = "\\vemtrax\\p1w\\nampr.txt";

struct Family {
    const char *plan;    // position list of a project
    const char *project; // ":\VEMTRAX\W" or ":\VEMTRAX\WW\D1\" (fallback)
    bool numbered;       // projects 1..80 below the drive
    bool write_nampr;    // "nampr.txt" follows the project
};

// What a user does about a missing folder file or project: the programs run in the work folder of
// a project the set-up tool made, with its configuration named. A missing configuration is the
// likelier cause and comes first. One short line each, so that a box shows them whole.
std::string start_hint() {
    std::string hint;
    if (const std::string config = plat::missing_config_text(); !config.empty())
        hint = "\n" + plat::utf8_to_cp850(config);
    return hint + "\nDie Programme im Arbeitsordner eines Projekts starten (WURZEL/c/VEMTRAX/P1W);"
                  "\nein Projekt legt setup_project WURZEL PROGRAMMORDNER an.";
}

[[noreturn]] void stop(const std::string &text, int exit_code) {
    plat::message_box(text, "Bemerkung", plat::BoxIcon::Error);
    throw plat::ProgramEnd(exit_code, "", text);
}

void set_folder(int n, std::string_view path) {
    allgpf.pfad(n) = path;
    allgpf.lpfad(n) = static_cast<std::int16_t>(std::min<std::size_t>(path.size(), 80));
}

bool exists(const std::string &legacy) {
    int st = 0;
    Openan(1, st, static_cast<int>(legacy.size()), legacy, 5, 2, 1, kFolderRecord, 0, 10);
    return st == 1;
}

// A folder given on a drive: empty, or rooted with a drive letter or a leading backslash.
bool on_a_drive(std::string_view folder) {
    const std::string_view f = folder.substr(0, plat::len_trim(folder));
    if (f.empty())
        return true;
    if (f.front() == '\\')
        return true;
    return f.size() >= 3 && std::isalpha(static_cast<unsigned char>(f[0])) && f[1] == ':' && f[2] == '\\';
}

int write_folder_record(int channel, int recno, int length, std::string_view text) {
    const int len = std::clamp(length, 0, kFolderPathMax);
    return plat::channels().write_direct(
        channel, recno, plat::RecordOut().i16(static_cast<std::int16_t>(len)).text(text, 50));
}

void read_folder_file(int channel, int &status, int name_length, std::string_view name, const Family &fam) {
    const std::string file(
        name.substr(0, std::clamp<std::size_t>(name_length, 0, std::min<std::size_t>(name.size(), 50))));
    status = -1;
    Openan(channel, status, static_cast<int>(file.size()), file, 2, 2, 1, kFolderRecord, 0, 10);
    if (status == 1)
        stop("Ordnerdatei " + file + " fehlt - Programmstop" + start_hint(), 2);

    std::string rec;
    const std::string damaged = "Ordnerdatei " + file +
                                " ist besch\x84"
                                "digt - Programmstop";
    if (plat::channels().read_direct(channel, 1, rec) != 0)
        stop(damaged, 2);
    for (int n = 1; n <= 6; ++n)
        set_folder(n, "");
    for (int n = 1; n <= 10; ++n) {
        std::int16_t len = 0;
        std::string path;
        if (plat::channels().read_direct(channel, n + 4, rec) != 0)
            stop(damaged, 2);
        plat::RecordIn in(rec);
        in.i16(len).text(path, 50);
        if (!in.ok() || len < 0 || len > kFolderPathMax)
            stop(damaged, 2);
        // As for the hand-over file: every folder lies on a drive ("X:\..." or "\..." of the
        // current drive), where a climb above the drive's folder is refused; a relative folder
        // could lead every write of the programs outside all drives.
        if (!on_a_drive(path.substr(0, static_cast<std::size_t>(len))))
            stop("Ordnerdatei " + file + ": Ordner " + std::to_string(n) +
                     " liegt auf keinem Laufwerk - Programmstop",
                 2);
        allgpf.pfad(n) = path;
        allgpf.lpfad(n) = len;
    }
    if (fam.write_nampr)
        set_folder(6, kSystemFolder);

    if (exists(folder_path(2) + fam.plan)) {
        Closan(channel, status);
        return;
    }

    // Search the drive of the project folder first, then every configured drive in letter order.
    std::vector<char> drives;
    const std::string f2 = folder_path(2);
    if (!f2.empty() && std::isalpha(static_cast<unsigned char>(f2[0])))
        drives.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(f2[0]))));
    for (char d : plat::present_drives())
        if (d >= 'C' && d <= 'Z')
            drives.push_back(d);
    std::string found;
    for (char d : drives) {
        if (fam.numbered) {
            for (int p = 1; p <= 80 && found.empty(); ++p) {
                const std::string dir = std::string(1, d) + fam.project + std::to_string(p) + "\\D1\\";
                if (exists(dir + fam.plan))
                    found = dir;
            }
        } else {
            const std::string dir = std::string(1, d) + fam.project;
            if (exists(dir + fam.plan))
                found = dir;
        }
        if (!found.empty())
            break;
    }
    if (found.empty()) {
        Closan(channel, status);
        stop("Kein Projekt vorhanden - Programmstop" + start_hint(), 0);
    }

    // The folder file pointed elsewhere: say which project is taken now, so it is no silent switch.
    plat::message_box("Projektordner " + (f2.empty() ? std::string("(leer)") : f2) +
                          " ohne Positionsliste.\n\r" + "Es wird das Projekt " + found + " verwendet.",
                      "Bemerkung", plat::BoxIcon::Warning);
    if (write_folder_record(channel, 6, static_cast<int>(found.size()), found) != 0)
        plat::message_box("Ordnerdatei " + file + " kann nicht ge\x84ndert werden; das Projekt " + found +
                              " gilt nur f\x81r diesen Lauf.",
                          "Bemerkung", plat::BoxIcon::Warning);
    set_folder(2, found);
    if (fam.write_nampr)
        rewrite_nampr(found);
    else
        set_folder(6, std::string(1, found[0]) + ":\\VEMTRAX\\p2w\\");
    Closan(channel, status);
}

} // namespace

// Points "nampr.txt" to the new project folder: its first line replaced, the other two kept.
void rewrite_nampr(const std::string &project) {
    const int ch = 99;
    int st = 0;
    const std::string name = kNamprPath;
    Openan(ch, st, static_cast<int>(name.size()), name, 3, 1, 2, 0, 0, 10);
    std::string lines[3];
    for (std::string &l : lines) {
        // A short or new file gives blank lines instead of a read error.
        if (plat::channels().read_record(ch, l) != 0)
            l.clear();
        l.resize(std::min<std::size_t>(l.size(), 50));
    }
    Closan(ch, st);
    Openan(ch, st, static_cast<int>(name.size()), name, 3, 1, 2, 0, 0, 10);
    plat::channels().write_record(ch, project);
    for (int i = 1; i < 3; ++i)
        plat::channels().write_record(ch, lines[i].substr(0, plat::len_trim(lines[i])));
    Closan(ch, st);
}

void Pfadx(int channel, int &status, int name_length, std::string_view name) {
    read_folder_file(channel, status, name_length, name, {"PLANN", ":\\VEMTRAX\\W", true, true});
}

void Pfadx2(int channel, int &status, int name_length, std::string_view name) {
    read_folder_file(channel, status, name_length, name, {"PLAN.DAT", ":\\VEMTRAX\\WW\\D1\\", false, false});
}

void Pfadnr(int n, int &length, plat::Text<80> &path) {
    path = allgpf.pfad(n);
    length = allgpf.lpfad(n);
}

void Pfadst(int n, int &length, const plat::Text<80> &path) {
    length = std::clamp(length, 0, 80);
    allgpf.pfad(n) = path;
    allgpf.lpfad(n) = static_cast<std::int16_t>(length);
}

void Pfkode(int n, int &number, plat::Text<5> &code) {
    number = allgpf.nkode(n);
    code = allgpf.kode(n);
}

void Pfkodl(int channel, int &status, int name_length, std::string_view name) {
    status = -1;
    Openan(channel, status, name_length, name, 2, 2, 1, kFolderRecord, 0, 10);
    if (status != 0)
        return;
    std::string rec;
    plat::channels().read_direct(channel, 1, rec);
    for (int r = 0; r < 2; ++r) {
        plat::channels().read_direct(channel, r + 2, rec);
        plat::RecordIn in(rec);
        for (int k = 1; k <= 7; ++k) {
            std::int16_t num = 0;
            std::string code;
            in.i16(num).text(code, 5);
            allgpf.nkode(r * 7 + k) = num;
            allgpf.kode(r * 7 + k) = code;
        }
    }
    Closan(channel, status);
}

void Pfadsw(int n, int length, const plat::Text<80> &path, int channel, int &status, int store,
            int name_length, std::string_view name) {
    if (store == 1) {
        int len = length;
        Pfadst(n, len, path);
    }
    status = 0;
    Openan(channel, status, name_length, name, 3, 2, 1, kFolderRecord, 0, 10);
    write_folder_record(channel, std::max(n + 4, 5), std::min(length, kFolderPathMax),
                        path.view().substr(0, 50));
    Closan(channel, status);
}

void Pfrecw(int recno, int length, std::string_view text, int channel, int &status, int name_length,
            std::string_view name) {
    status = 0;
    Openan(channel, status, name_length, name, 3, 2, 1, kFolderRecord, 0, 10);
    write_folder_record(channel, recno, std::min(length, kFolderPathMax),
                        text.substr(0, std::min<std::size_t>(text.size(), 50)));
    Closan(channel, status);
}

void Pfrecl(int recno, int &length, plat::Text<50> &text, int channel, int &status, int name_length,
            std::string_view name) {
    status = 0;
    Openan(channel, status, name_length, name, 2, 2, 1, kFolderRecord, 0, 10);
    std::string rec;
    plat::channels().read_direct(channel, recno, rec);
    std::int16_t len = 0;
    std::string t(50, ' ');
    plat::RecordIn(rec).i16(len).text(t, 50);
    length = std::clamp<int>(len, 0, kFolderPathMax);
    text = t;
    Closan(channel, status);
}

} // namespace msk
