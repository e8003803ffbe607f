// Names, copies and lists of the position data files: a program copies a data file of the project
// folder into its work copy, works on the copy and copies it back; the position list is kept in
// memory as its 400-byte rows, and the position description is read and written as 25 lines.
#include "Library/Msklib/shell/datu.h"

#include "Library/Msklib/masks/lmdraw.h"
#include "Library/Msklib/shell/chaist.h"
#include "Library/Msklib/shell/handfeld.h"
#include "Library/Msklib/shell/laenge.h"
#include "Library/Msklib/shell/openan.h"
#include "Library/Msklib/shell/pfadx.h"
#include "incl/commal.h"
#include "incl/compos.h"
#include "incl/mskrun.h"
#include "incl/plann.h"
#include "platform/outside/tessal.h"
#include "platform/runtime/channel.h"
#include "platform/runtime/host_path.h"
#include "platform/runtime/message.h"
#include "platform/runtime/program_end.h"
#include "platform/runtime/replace_file.h"
#include "platform/window/window.h"

#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace msk {

namespace {

// An exclusive lock on the position list while it is re-read and written back; the set-up tool
// takes the same one.
class ListLock : public plat::LockFile {
public:
    // The lock sits on its own file beside the list, not on the list itself, because the writers
    // put a whole new file in the list's place. It is held until the object goes out of scope.
    explicit ListLock(const fs::path &list) : plat::LockFile(list.parent_path() / ".plann.lock") {}
};

// False when the path of the list is refused. HOST may then not be used, so the callers test the
// result before they touch the file.
bool list_host(fs::path &host) {
    return plat::map_legacy_path(folder_path(2) + "plann", host) == 0;
}

// Reads the whole position list; a list that cannot be read (a folder in its place, a read error)
// is said in a box.
int read_list(const fs::path &p, std::string &bytes) {
    const int st = plat::slurp(p, bytes);
    if (st != 0)
        plat::message_box("Positionsliste " + p.string() +
                              " kann nicht gelesen werden: " + plat::channel_status_text(st),
                          "Fehler", plat::BoxIcon::Error);
    return st;
}

// The box for a position list that could not be written; the old list stands.
void say_list_not_written(int status) {
    plat::message_box("Positionsliste " + folder_path(2) + "plann kann nicht geschrieben werden (" +
                          plat::channel_status_text(status) + "); sie bleibt unver\x84ndert.",
                      "Fehler", plat::BoxIcon::Error);
}

// Checks the two slash positions and nothing else: "01/02/2020" passes, and so does "00/00/0000",
// while a field of question marks or blanks fails.
bool has_slashes(std::string_view date) {
    return date.size() >= 6 && date[2] == '/' && date[5] == '/';
}

} // namespace

// Position 7 and kind 16 give "dat0007.016". The widths are minimums, so a position above 9999
// takes more digits and the name grows past 11 characters.
void Posnsr(int posnr, int kind, plat::Text<14> &name) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "dat%04d.%03d", posnr, kind);
    name = buf;
}

std::string work_copy_name(int kind) {
    return "arb" + std::to_string(kind);
}

void Datu(int posnr, int kind, int direction, int &status) {
    plat::Text<14> dat;
    Posnsr(posnr, kind, dat);
    const std::string project = folder_path(2) + trim(dat.view());
    const std::string work = work_copy_name(kind);
    if (direction == 1) {
        fs::path host;
        struct stat st {};
        // Write-protected means that none of the three write bits (owner, group, others) is set. A
        // file that is missing or whose path is refused passes this test, and its error comes from
        // the copy below.
        if (plat::map_legacy_path(project, host) == 0 && ::stat(host.c_str(), &st) == 0 &&
            (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
            // Both ways out leave before the copy, so an older work copy stays as it is. The
            // caller that gets 100 has to decide whether to go on with it.
            if (commal.verlfl == 0) {
                status = 100;
                return;
            }
            plat::message_box("Die Positionsdatei " + project + " ist schreibgesch\x81tzt.", "Bemerkung",
                              plat::BoxIcon::Error);
            // The clean-up has to come before the throw, which leaves this function at once. The
            // box comes before both, while the program window is still there.
            Prgend();
            throw plat::ProgramEnd(kExitFatal, "", "Positionsdatei schreibgeschuetzt");
        }
        plat::copyf(project + '\0', work + '\0', status);
    } else {
        // Any direction other than 1 ends here and overwrites the project's data file with the
        // work copy. The write-protection test above is made for direction 1 alone.
        plat::copyf(work + '\0', project + '\0', status);
    }
}

void Ldatena(int &status) {
    // A program after the input program shows which position it works on.
    // (the sunken position field of the status bar: 43 cells from column 27 of row 25)
    if (commal.verlfl == 1 && plat::has_current_window())
        Lmtief(25, 27, 43, " " + std::string(compos.pname.view()));
    Datu(compos.posnr, 1, 1, status);
}
std::string position_input_not_taken(int status) {
    plat::Text<14> input;
    Posnsr(compos.posnr, 1, input);
    const std::string name = trim(input.view());
    int exists = 0;
    // Called after the copy has failed, to tell the two causes apart: when the file is there, the
    // copy itself went wrong and its status is worth showing, otherwise the file is missing.
    Openan(commal.kanarb, exists, int(name.size()), name, 5, 1, 2, 0, 2, 0);
    return "Positionsdatei " + name +
           (exists == 1 ? " nicht kopiert, Status " + std::to_string(status)
                        : std::string(" nicht vorhanden"));
}

void Sdatena(int &status) {
    Datu(compos.posnr, 1, 2, status);
}

void plannf() {
    fs::path host;
    std::error_code ec;
    // Drops loaded rows and their change marks without writing them back, so a writer has to
    // release the list first, as Plnneu does. A missing list or a refused path gives size 0.
    plann = {};
    plann.size = list_host(host) && fs::exists(host, ec) ? static_cast<long>(fs::file_size(host, ec)) : 0;
}

int rows_in_list() {
    return static_cast<int>(plann.rows.size() / kPlannRow);
}

int Plnlad(int owner) {
    // Both owners share one copy of the rows. A second load just notes the new owner, so -1 means
    // that the list is ready for use and is no failure.
    if (plann.loaded) {
        (owner == 1 ? plann.writer : plann.reader) = true;
        return -1;
    }
    fs::path host;
    if (!list_host(host))
        return plat::kIoPathRefused;
    // The whole list is one record of the file's size.
    int st = 0;
    // The record length is at least 1, so that an empty or missing list does not ask for a record
    // of length 0. The 5 added to the folder's length is for "plann".
    Openan(55, st, static_cast<int>(folder_path(2).size()) + 5, folder_path(2) + "plann", 2, 2, 1,
           static_cast<int>(std::max<long>(plann.size, 1)), 0, 10);
    plat::channels().close(55);
    std::string bytes;
    if (const int rst = read_list(host, bytes))
        return rst;
    // A list of 1000 bytes is two rows and half of a third, and is refused. An empty file passes
    // and gives a list without rows.
    if (bytes.size() % kPlannRow != 0) {
        plat::message_box("Positionsliste plann ist besch\x84"
                          "digt (" +
                              std::to_string(bytes.size()) + " Bytes, kein Vielfaches von 400)",
                          "Fehler", plat::BoxIcon::Error);
        return plat::kIoShortRecord;
    }
    // The state is set after all checks have passed, so a failed load leaves the list unloaded and
    // no owner noted. Each row gets one change mark, and Plwr takes the number of marks as the end
    // of the list.
    plann.rows = bytes;
    plann.changed.assign(bytes.size() / kPlannRow, false);
    plann.loaded = true;
    (owner == 1 ? plann.writer : plann.reader) = true;
    return 0;
}

int Plnfre(int owner) {
    if (!plann.loaded) {
        (owner == 1 ? plann.writer : plann.reader) = false;
        return -1;
    }
    if (owner == 1 && plann.writer) {
        fs::path host;
        if (list_host(host)) {
            ListLock lock(host);
            // Rows of other programs written meanwhile stay: only the rows changed here go back.
            std::string now;
            if (read_list(host, now) == 0) {
                // The file may have become shorter since the load. Blank padding keeps the
                // replacements below within range, for example from 3200 to 4000 bytes for ten
                // loaded rows. Rows that were added on disk stay.
                if (now.size() < plann.rows.size())
                    now.resize(plann.rows.size(), ' ');
                // Mark r belongs to row r + 1: a change to row 3 sets mark 2 and replaces bytes
                // 800 to 1199. The lock covers everything from the re-read to the replacement,
                // otherwise a row stored in between would be lost.
                for (std::size_t r = 0; r < plann.changed.size(); ++r)
                    if (plann.changed[r])
                        now.replace(r * kPlannRow, kPlannRow, plann.rows.substr(r * kPlannRow, kPlannRow));
                if (const int wst = plat::replace_file(host, now))
                    say_list_not_written(wst);
            }
        }
        // The project manager is told once for all changed rows, after the lock has been given up
        // at the end of the block above.
        if (plann.modified) {
            plat::Aktualisieren_VemtraxQXManager();
            plann.modified = false;
        }
        plann.writer = false;
    } else if (owner == 2) {
        plann.reader = false;
    }
    // The rows stay in memory as long as one of the two owners still needs them. The last one to
    // release the list frees it.
    if (!plann.writer && !plann.reader) {
        plann.rows.clear();
        plann.changed.clear();
        plann.loaded = false;
    }
    // A write-back that failed is told to the user in a box and does not show in this result.
    return 0;
}

void Plnneu() {
    int st = 0;
    if (!plann.loaded) {
        Pfadx(1, st, 7, "rechnen");
        return;
    }
    // The owners are noted first, because both the release and the reset below clear them.
    const bool writer = plann.writer, reader = plann.reader;
    // The write-back has to come before the folder file is read again: the list's path is built
    // from the folder, and the reset would discard the changed rows.
    if (writer)
        Plnfre(1);
    plann = {};
    Pfadx(1, st, 7, "rechnen");
    // Takes the size again, since the folder may now be another one and Plnlad uses the size for
    // its record length.
    plannf();
    if (writer)
        Plnlad(1);
    // After a writer's load this merely notes the reader again. Without a writer it loads the list
    // itself.
    if (reader)
        Plnlad(2);
}

void Plnakt() {
    Plnneu();
}

int Plnnam(int name_length, std::string_view name) {
    fs::path host;
    // The length is held between 0 and the size of the name, so a negative or too large value
    // cannot reach beyond the text.
    const std::string legacy(name.substr(
        0, std::min<std::size_t>(name.size(), static_cast<std::size_t>(std::max(name_length, 0)))));
    if (plat::map_legacy_path(legacy, host) != 0)
        return plat::kIoPathRefused;
    std::string bytes;
    if (const int st = plat::slurp(host, bytes))
        return st;
    if (bytes.size() % kPlannRow != 0)
        return plat::kIoShortRecord;
    // The loaded switch stays as it was. If it is off, rows_in_list counts these rows, but Plrr
    // and Plwr still go to the project's file.
    plann.rows = bytes;
    plann.changed.assign(bytes.size() / kPlannRow, false);
    return 0;
}

// Nothing is written back here, so rows that a writer has changed but not yet released are lost.
void Plnweg() {
    plann.rows.clear();
    plann.changed.clear();
    plann.loaded = plann.writer = plann.reader = plann.modified = false;
}

// Layout of a row, counted from 0: kinds at 0, fifteen numbers of 5 characters from 20, texts A
// and B at 95 and 145, the dates at 195 and 220, the two fields at 245 and 295, position name at
// 345, program at 361, and the last text from 366 to 399. Plrr reads the same columns, so both
// have to change together.
void Plwr(int row, int channel, const plat::Text<20> &kinds, const plat::Arr<std::int16_t, 15> &pint,
          const plat::Arr<float, 15> &preal, plat::Text<50> &field1, plat::Text<50> &field2,
          const plat::Text<34> &text34, const plat::Text<16> &pname, const plat::Text<5> &prgid) {
    if (row < 1)
        return;
    std::string rec(kPlannRow, ' ');
    // Starts blank, so a row that lies outside the loaded list or cannot be read from the file
    // hands on blank texts and dates.
    std::string old(kPlannRow, ' ');
    const bool memory = plann.loaded;
    fs::path host;
    if (memory && static_cast<std::size_t>(row) <= plann.changed.size())
        old = plann.rows.substr(static_cast<std::size_t>(row - 1) * kPlannRow, kPlannRow);
    else if (!memory && list_host(host)) {
        std::ifstream in(host, std::ios::binary);
        in.seekg(static_cast<std::streamoff>(row - 1) * kPlannRow);
        in.read(old.data(), kPlannRow);
    }
    // preal(1) serves as a switch: above 0.5 the texts and dates come from mskrun.last_row,
    // otherwise the 150 characters from column 95 are carried over from the stored row. Plrr sets
    // preal to 0, so a row read and written back keeps its texts.
    if (preal(1) > 0.5f) {
        const RowTexts &t = mskrun.last_row;
        rec.replace(95, 50, t.text_a.view());
        rec.replace(145, 50, t.text_b.view());
        rec.replace(195, 25, t.created.view());
        rec.replace(220, 25, t.modified.view());
    } else {
        rec.replace(95, 150, old.substr(95, 150));
    }
    rec.replace(0, 20, kinds.view());
    for (int i = 1; i <= 15; ++i)
        rec.replace(20 + static_cast<std::size_t>(i - 1) * 5, 5, int_field(pint(i), 5));
    rec.replace(345, 16, pname.view());
    rec.replace(361, 5, prgid.view());
    rec.replace(366, 34, text34.view());
    if (memory) {
        // Number 13 lies at 20 + 12 * 5 = 80, the same five characters as the version. The value
        // 410 asks for the version there; any other number stays as written above.
        if (pint(13) == 410)
            rec.replace(80, 5, commal.versio.view());
        // The list in memory does not take the two fields: their columns stay blank in the row,
        // and the caller gets them back empty.
        field1 = "";
        field2 = "";
        if (static_cast<std::size_t>(row) > plann.changed.size())
            return; // no row of the list: nothing is stored beyond its end
        plann.rows.replace(static_cast<std::size_t>(row - 1) * kPlannRow, kPlannRow, rec);
        // This mark is what makes Plnfre write the row to disk. Until the writer releases the
        // list, the change exists in memory alone.
        plann.changed[static_cast<std::size_t>(row - 1)] = true;
        plann.modified = true;
        return;
    }
    rec.replace(80, 5, commal.versio.view());
    rec.replace(245, 50, field1.view());
    rec.replace(295, 50, field2.view());
    if (!list_host(host))
        return;
    {
        ListLock lock(host);
        // As for the list in memory: a row beyond the end of the list (a damaged position number)
        // would grow the file by empty rows up to it.
        std::error_code ec;
        const auto size = fs::file_size(host, ec);
        // The division counts whole rows: 4000 bytes are 10 rows, so row 10 is accepted and row 11
        // refused. A list whose size cannot be found out is refused in the same way.
        if (ec || static_cast<std::uintmax_t>(row) > size / kPlannRow) {
            plat::message_box("Position " + std::to_string(row) +
                                  " liegt au\xE1"
                                  "erhalb der Positionsliste " +
                                  folder_path(2) + "plann.",
                              "Fehler", plat::BoxIcon::Error);
            return;
        }
        int st = 0;
        Openan(channel, st, static_cast<int>(folder_path(2).size()) + 5, folder_path(2) + "plann", 3, 2, 1,
               kPlannRow, 0, 10);
        // The row goes into a copy of the list that takes its place whole at the close: a full
        // disk or a kill leaves the list as it was, and the user learns that the row is not stored.
        st = plat::channels().replace_at_close(channel, true);
        if (st == 0)
            st = plat::channels().write_direct(channel, row, rec);
        // The channel is closed even after a failed write, both to free it and because the new
        // list takes its place at the close. That step can fail by itself, so its status counts
        // too, with the earlier error named first.
        const int closed = plat::channels().close(channel);
        if (st != 0 || closed != 0)
            say_list_not_written(st != 0 ? st : closed);
    }
    plat::Aktualisieren_VemtraxQXManager();
}

int Plrr(int row, int channel, plat::Text<20> &kinds, plat::Arr<std::int16_t, 15> &pint,
         plat::Arr<float, 15> &preal, plat::Text<50> &field1, plat::Text<50> &field2, plat::Text<34> &text34,
         plat::Text<16> &pname, plat::Text<5> &prgid) {
    std::string rec;
    if (plann.loaded) {
        if (row < 1 || row > rows_in_list())
            return -1;
        rec = plann.rows.substr(static_cast<std::size_t>(row - 1) * kPlannRow, kPlannRow);
    } else {
        int st = -1;
        Openan(channel, st, static_cast<int>(folder_path(2).size()) + 5, folder_path(2) + "plann", 2, 2, 1,
               kPlannRow, 0, 10);
        if (st != 0)
            return -1;
        const int r = plat::channels().read_direct(channel, row, rec);
        plat::channels().close(channel);
        if (r != 0)
            return -1;
    }
    kinds = rec.substr(0, 20);
    for (int i = 1; i <= 15; ++i) {
        // Set to 0 for each number, so that a field that yields no value does not take over the
        // one before it.
        long long v = 0;
        read_int_field(rec.substr(20 + static_cast<std::size_t>(i - 1) * 5, 5), v);
        pint(i) = static_cast<std::int16_t>(v);
    }
    // A stored version such as "4.50" has its point at column 81 and is no whole number. Such a
    // row and one with a positive number both give 4, so the caller never sees the stored value
    // itself.
    if (rec[81] == '.' || pint(13) > 0)
        pint(13) = 4;
    RowTexts &t = mskrun.last_row;
    t.text_a = rec.substr(95, 50);
    t.text_b = rec.substr(145, 50);
    t.created = rec.substr(195, 25);
    t.modified = rec.substr(220, 25);
    // One damaged date is enough to replace both, together with the two texts. The stored row is
    // not changed by this, just what the caller sees in mskrun.last_row.
    if (!has_slashes(t.created.view()) || !has_slashes(t.modified.view())) {
        plat::Text<14> dat;
        Posnsr(row, 1, dat);
        plat::Text<25> date;
        plat::modify_date(folder_path(2) + trim(dat.view()) + '\0', date);
        t.text_a = "";
        t.text_b = "undefined";
        t.created = date;
        t.modified = date;
    }
    field1 = rec.substr(245, 50);
    field2 = rec.substr(295, 50);
    pname = rec.substr(345, 16);
    prgid = rec.substr(361, 5);
    text34 = rec.substr(366, 34);
    preal.fill(0.0f);
    return 0;
}

namespace {

void read_description(int channel, const std::string &name, int folder, Description &lines, bool nulls) {
    int st = 0;
    Openan(channel, st, static_cast<int>(name.size()), name, 3, 1, 2, 0, folder, 10);
    bool end = false;
    for (int i = 1; i <= 25; ++i) {
        std::string l;
        // Once a read has failed, no further one is tried, and the remaining lines become blank.
        // The caller therefore gets 25 lines whatever the length of the file.
        if (!end && plat::channels().read_record(channel, l) != 0)
            end = true;
        if (end)
            l.clear();
        if (nulls)
            for (char &c : l)
                if (c == '\0')
                    c = ' ';
        // 0x1A is the old DOS end-of-file mark. It blanks its own line, including any text behind
        // it, but does not stop the reading of the lines that follow.
        if (!l.empty() && l[0] == '\x1A')
            l.clear();
        lines(i) = l;
    }
    plat::channels().close(channel);
}

// Writes the 25 lines; the status of a failed write or close (reported by Closan), else 0.
int write_description(int channel, const std::string &name, int folder, const Description &lines) {
    int st = 0;
    Openan(channel, st, static_cast<int>(name.size()), name, 3, 1, 2, 0, folder, 10);
    // Blank lines are written too, so the file has 25 records: 25 * 68 = 1700 bytes, each of 66
    // characters and a line end of two.
    for (int i = 1; i <= 25; ++i)
        if (plat::channels().write_record(channel, lines(i).view()) != 0)
            break; // kept by the channel: its close keeps the old file
    Closan(channel, st);
    return st;
}

} // namespace

void Dat0(int channel, const plat::Text<14> &name, Description &lines, int &status, int spare) {
    (void)spare;
    // The 11 characters are the length of a name such as "dat0003.000"; the rest of the field is
    // left out. Zero bytes become blanks here, while Datarl leaves them in the lines it reads from
    // "arb0".
    read_description(channel, trim(name.view().substr(0, 11)), 2, lines, true);
    status = 0;
}

void Datarl(int channel, Description &lines, int &status) {
    read_description(channel, "arb0", 4, lines, false);
    status = 0;
}

void Datsw(int channel, const plat::Text<14> &name, const Description &lines, int &status) {
    status = write_description(channel, trim(name.view().substr(0, 11)), 2, lines);
}

void Datarw(int channel, const Description &lines, int &status) {
    status = write_description(channel, "arb0", 4, lines);
}

} // namespace msk
