// Opens every file of the programs on a numbered channel: joins folder and name, maps the path to
// the host, and deletes, tests or opens it as the mode asks. A failed open shows the error box and
// ends the program; a too long path or a name that leaves its folder is refused the same way.
#include "Library/Msklib/shell/openan.h"

#include "Library/Msklib/shell/chaiet.h"
#include "incl/allgpf.h"
#include "platform/outside/tessal.h"
#include "platform/runtime/channel.h"
#include "platform/runtime/host_path.h"
#include "platform/runtime/message.h"
#include "platform/runtime/program_end.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace msk {

namespace {

// Shows the error box for the path and ends the program; "LPOSN" refused by the file layer is the
// one failure that returns (the caller treats the last-position file as absent).
void fail(int &status, std::string_view name, const std::string &path, int number) {
    if (name.substr(0, 5) == "LPOSN" && number == plat::kIoDenied) {
        status = plat::kIoDenied;
        return;
    }
    std::string with_null = path;
    with_null.push_back('\0');
    plat::Error_Message_Openan(with_null, number);
    Chaiet("ENDE ");
}

// A plain file that is not read-only, hidden or a folder: the ones a delete may remove.
bool deletable(const fs::path &p) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return false;
    const std::string base = p.filename().string();
    return !base.empty() && base.front() != '.';
}

// A write that failed (a full disk) left the file as it was before: the old one where there was
// one, else none. The user must learn that the work of this step is not saved, and whether an
// earlier file still stands.
void say_not_written(const fs::path &host, int status) {
    std::error_code ec;
    const bool old_stands = !host.empty() && fs::exists(host, ec);
    plat::message_box("Die Datei " + host.filename().string() + " konnte nicht geschrieben werden (" +
                          plat::channel_status_text(status) + ")" +
                          (old_stands ? "; die bisherige Datei bleibt erhalten." : "."),
                      "Fehler beim Schreiben", plat::BoxIcon::Error);
}

fs::path open_path(int channel) {
    const fs::path *open = plat::channels().host_path(channel);
    return open ? *open : fs::path();
}

} // namespace

std::string folder_path(int n) {
    const int len = std::clamp<int>(allgpf.lpfad(n), 0, 80);
    return std::string(allgpf.pfad(n).view().substr(0, static_cast<std::size_t>(len)));
}

std::string openan_path(int name_length, std::string_view name, int folder) {
    std::string buf;
    for (int i = 0; i < name_length; ++i)
        buf.push_back(static_cast<std::size_t>(i) < name.size() ? name[static_cast<std::size_t>(i)] : ' ');
    if (folder < 1 || folder > 10)
        return buf;
    return folder_path(folder) + buf;
}

void Openan(int channel, int &status, int name_length, std::string_view name, int mode, int form, int access,
            int record_length, int folder, int spare) {
    (void)spare;
    const int passed_in = status;
    if (name_length < 0)
        name_length = 0;
    const std::string path = openan_path(name_length, name, folder);
    const std::string_view own_name = name.substr(0, std::min<std::size_t>(name.size(), name_length));

    // The path field holds 70 characters: a longer path would open another file, so it is refused.
    // A name joined to a folder must stay in that folder.
    if (static_cast<int>(path.size()) > kOpenanPathMax || folder < 0 || folder > 10 ||
        (folder > 0 && !plat::stays_in_folder(own_name))) {
        fail(status, own_name, path, plat::kIoPathRefused);
        return;
    }

    if (mode == 4) {
        std::vector<fs::path> files;
        if (plat::has_wildcards(path)) {
            if (plat::match_legacy_pattern(path, files) != 0)
                return;
        } else {
            fs::path host;
            if (plat::map_legacy_path(path, host) != 0)
                return;
            files.push_back(host);
        }
        for (const fs::path &f : files) {
            std::error_code ec;
            if (deletable(f))
                fs::remove(f, ec);
        }
        return;
    }

    fs::path host;
    const int mapped = plat::map_legacy_path(path, host);
    std::error_code ec;
    bool exists = false;
    if (mapped == 0)
        exists = fs::exists(host, ec);
    if (mode == 5) {
        if (mapped == 0 && plat::has_wildcards(path)) {
            std::vector<fs::path> files;
            exists = plat::match_legacy_pattern(path, files) == 0 && !files.empty();
        }
        status = exists ? 1 : 0;
        return;
    }
    if (mapped != 0 && mapped != plat::kIoNotReady) {
        fail(status, own_name, path, mapped);
        return;
    }

    status = 0;
    if (!exists && mode != 1 && mode != 3) {
        status = 1;
        if (passed_in == -1)
            return;
        fail(status, own_name, path, mapped == 0 ? 0 : mapped);
        return;
    }
    if (mapped != 0) {
        fail(status, own_name, path, mapped);
        return;
    }
    if (mode < 1 || mode > 3 || plat::has_wildcards(path)) {
        fail(status, own_name, path, plat::kIoWrongForm);
        return;
    }
    if (access < 1 || access > 3)
        return;

    plat::OpenSpec how;
    how.mode = mode == 1 ? plat::OpenMode::New : mode == 2 ? plat::OpenMode::Old : plat::OpenMode::Unknown;
    how.form = form == 2 ? plat::Form::Binary : plat::Form::Text;
    how.access = static_cast<plat::Access>(access);
    how.record_length = access == 1 && record_length > 0 ? static_cast<std::size_t>(record_length) : 0;

    // Opening a channel that is open closes its file first.
    plat::channels().close(channel);
    const int st = plat::channels().open(channel, host, how);
    if (st != 0)
        fail(status, own_name, path, st);
}

void Closan(int channel, int &status) {
    const fs::path host = open_path(channel);
    status = plat::channels().close(channel);
    if (status != 0)
        say_not_written(host, status);
}

int Closan_checked(int channel, int written) {
    const fs::path host = open_path(channel);
    int st = written;
    if (written != 0)
        plat::channels().drop(channel);
    else
        st = plat::channels().close(channel);
    if (st != 0)
        say_not_written(host, st);
    return st;
}

void Closan_or_end(int channel, int written) {
    const std::string name = open_path(channel).filename().string();
    if (const int st = Closan_checked(channel, written); st != 0)
        throw plat::ProgramEnd(kExitFatal, "", name + " nicht geschrieben: " + plat::channel_status_text(st));
}

void Closat(int channel, int &status, int spare) {
    (void)spare;
    Closan(channel, status);
}

} // namespace msk
