// The load-transfer project test and the deferral to a source position.
#include "Program/Qel/Qel0123/projtest.h"

#include "Library/Msklib/shell/chaist.h"
#include "Library/Msklib/shell/datu.h"
#include "Library/Msklib/shell/loadbind.h"
#include "Library/Msklib/shell/openan.h"
#include "Library/Msklib/shell/pfadx.h"
#include "Library/Msklib/shell/plsir.h"
#include "Library/Msklib/shell/projak.h"
#include "Program/Qel/Qel0123/services.h"
#include "incl/commal.h"
#include "incl/compos.h"
#include "platform/outside/pentavo.h"
#include "platform/outside/projtree.h"
#include "platform/outside/tessal.h"
#include "platform/runtime/channel.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/guarded.h"
#include "platform/runtime/host_path.h"
#include "platform/runtime/message.h"
#include "platform/runtime/program_end.h"
#include "platform/runtime/replace_file.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace qel {

namespace {

namespace fs = std::filesystem;

// Relative name: drop_finished_chain and Ltbind both resolve it against the current directory, so
// both must run with the same one.
const char *const kWorkList = "Arb_LW";

// Cuts at the first NUL, then drops trailing blanks, since fixed-length texts come blank-padded;
// leading blanks stay.
std::string trimmed(std::string_view s) {
    const auto n = s.find('\0');
    s = s.substr(0, n == std::string_view::npos ? s.size() : n);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return std::string(s);
}

std::string folder_text(int n) {
    int length = 0;
    plat::Text<80> path;
    msk::Pfadnr(n, length, path);
    // A negative length would turn into a huge size_t, so it counts as 0 and gives an empty
    // folder.
    return std::string(path.view().substr(0, std::size_t(std::max(length, 0))));
}

// The result follows the global msk::compos.posnr and the current project folder, so it must be
// taken before a project switch if it is to name a file of the old project.
std::string position_file(int kind) {
    plat::Text<14> name;
    msk::Posnsr(msk::compos.posnr, kind, name);
    return folder_text(2) + trimmed(name.view());
}

fs::path host_of(std::string_view legacy) {
    fs::path host;
    // An empty path stands for "not mappable"; file_there and write_lines both test for it.
    if (plat::map_legacy_path(trimmed(legacy), host) != 0)
        return {};
    return host;
}

bool file_there(const fs::path &p) {
    // With an error code the check does not throw; a path that cannot be examined counts as
    // absent.
    std::error_code ec;
    return !p.empty() && fs::exists(p, ec);
}

// The position name of a library path, blank-padded to 17 characters.
std::string position_name(std::string_view path, std::string *code = nullptr) {
    std::string name, c;
    int w1 = 0, w2 = 0;
    const int n = plat::Get_Position_Name(trimmed(path), name, c, w1, w2);
    if (code)
        *code = c;
    // A result of 0 or less gives 17 blanks, which trimmed() turns into an empty string; the -10
    // case below relies on that to notice an unlisted position. "DECKE 1" becomes 7 characters
    // plus 10 blanks.
    name = n > 0 ? name.substr(0, std::size_t(std::min<int>(n, int(name.size())))) : std::string();
    name.resize(17, ' ');
    return name;
}

// Every end of the test after a message or a refusal.
[[noreturn]] void stop(bool event = true) {
    msk::Prgend();
    if (event)
        plat::Set_QXMan_Event();
    // A batch run goes on with its next position: the batch controller follows a refusal.
    const std::string why = "Lastweiterleitung: Berechnung nicht moeglich";
    if (const std::string target = failure_target(); target == "STAPEL")
        msk::chain_after_failure(plat::Text<30>(target), plat::kExitFault, why);
    // The empty program name means that nothing follows. The throw also covers a return from
    // chain_after_failure, which this [[noreturn]] function must not let through.
    throw plat::ProgramEnd(0, "", why);
}

// The tag tells the failing step apart in the box, while the code selects the explaining text.
// With event false the box still appears, but stop() sends no event.
[[noreturn]] void fail(std::string_view tag, std::int16_t code, bool event = true) {
    const std::string text = "Error \"" + std::string(tag) + "\"";
    Ltmeld(1, text, code, "", "", 0, 0);
    stop(event);
}

// Replaces the target by the lines, whole or not at all.
bool write_lines(const fs::path &target, const std::vector<std::string> &lines) {
    if (target.empty())
        return false;
    std::string bytes;
    for (const auto &l : lines)
        bytes += l + "\r\n";
    return plat::replace_file(target, bytes) == 0;
}

// Returns an empty string both for a blank line and at the end of the input, so callers look at
// the stream to tell them apart. A last line without a line break is still delivered with the
// stream usable. Files are opened in binary, hence the CR is removed here.
std::string read_line(std::ifstream &in) {
    std::string l;
    std::getline(in, l);
    if (!l.empty() && l.back() == '\r')
        l.pop_back();
    return l;
}

// Keeps the closing backslash, so a file name can be appended directly: "D:\W1\dat0002" gives
// "D:\W1\".
std::string folder_of(std::string_view path) {
    const auto b = path.rfind('\\');
    return b == std::string_view::npos ? std::string() : std::string(path.substr(0, b + 1));
}

// Makes the project of a library path ("X:\VEMTRAX\Wn\D1\...") current.
bool switch_project(std::string_view path) {
    std::string drive;
    plat::Text<38> name;
    int number = 0;
    // Namprw runs with drive, name and number only after Projnm has reported success; 0 from
    // either one means failure.
    return msk::Projnm(folder_of(trimmed(path)), drive, name, number) != 0 &&
           msk::Namprw(drive, name, number) != 0;
}

// Deletes the work list when its first line names position p, the one that started the chain. A
// list started by another position stays, because that chain is still under way.
void drop_finished_chain(const std::string &p) {
    const fs::path list = fs::current_path() / kWorkList;
    if (!file_there(list))
        return;
    std::ifstream in(list, std::ios::binary);
    std::string starter = read_line(in);
    // Brings the line to the 17 characters of position_name, so "DECKE 1" matches whether or not
    // the file holds its padding.
    starter.resize(17, ' ');
    // Closed before the removal, since some hosts refuse to delete an open file.
    in.close();
    if (starter == position_name(p)) {
        std::error_code ec;
        fs::remove(list, ec);
    }
}

// Refreshes the load values in the bindings of position s that come from source f. It reads the
// whole set into local copies, replaces the values that match, and writes the whole set back under
// s.
void rebind(const std::string &s, const std::string &f) {
    int n = 0;
    plat::InitBindData(s, 1, n);
    std::vector<plat::BindRecord> records(std::size_t(std::max(n, 0)));
    std::vector<std::string> paths(records.size());
    if (auto st = plat::LoadBindSerializeData(1); st != 0)
        fail("2", st);
    // Records and paths are copied out first, because the library's set is freed and then opened
    // again for writing.
    for (int i = 0; i < n; ++i) {
        if (auto st = plat::GetIBindStructData(i, records[std::size_t(i)]); st != 0)
            fail("3", st);
        if (auto st = plat::GetIPathName(i, paths[std::size_t(i)]); st != 0)
            fail("4", st);
    }
    plat::LoadBindFree();

    const std::string project = folder_text(2);
    for (int i = 0; i < n; ++i) {
        std::string store;
        // A binding whose position yields no file is passed over and keeps its old value.
        if (plat::Get_Position_File(project + trimmed(paths[std::size_t(i)]), store, 260) <= 0)
            continue;
        store += ".017";
        // With ".017" added, a name such as "dat0002.017" fills exactly the 11 characters Pfadvg
        // compares, so f has to carry the same ending to match. Bindings to other sources stay as
        // they are.
        if (Pfadvg(store, f) != 0)
            continue;
        auto &r = records[std::size_t(i)];
        std::int32_t idx[3];
        // Bytes 16 to 27 of the record hold three 32-bit indexes that address one reaction in the
        // store. memcpy avoids any demand on the alignment of the raw bytes.
        std::memcpy(idx, r.data() + 16, sizeof idx);
        int handle = 0;
        if (auto st = plat::LoadSerializeData(1, store, handle); st != 0)
            fail("5", st);
        double value = 0.0;
        if (auto st = plat::LoadGetReactionValue(idx[0], idx[1], idx[2], value, handle); st != 0)
            fail("6", st);
        // Overwrites just the 8 bytes from offset 40, the bound value; the rest of the record goes
        // back as it was loaded.
        std::memcpy(r.data() + 40, &value, sizeof value);
        plat::LoadFreeData(handle);
    }

    // Opened again with 0 for writing. n is still the full count, so the bindings that were passed
    // over are written back too instead of being lost.
    plat::InitBindData(s, 0, n);
    for (int i = 0; i < n; ++i) {
        if (auto st = plat::SetIPathName(i, paths[std::size_t(i)]); st != 0)
            fail("7", st);
        if (auto st = plat::SetIBindStructData(i, records[std::size_t(i)]); st != 0)
            fail("8", st);
    }
    if (auto st = plat::LoadBindSerializeData(0); st != 0)
        fail("8-1", st);
    plat::LoadBindFree();
}

// Tells the two program families apart: for a V code Ltbind runs a kernel and returns, for others
// it ends this program and starts the next one.
bool starts_with_v(std::string_view code) {
    return !code.empty() && code.front() == 'V';
}

void test_before_calculation(const plat::Text<31> &name) {
    // Each pass asks the tree afresh, because a rebinding or a kernel run may have changed the
    // answer. The loop goes on only after such a step; other answers return or stop.
    for (;;) {
        const std::string p = position_file(16);
        std::string f, s;
        const std::int16_t status = plat::CheckTree(p, f, s);
        std::string code_s, code_f;
        std::string name_s = position_name(s, &code_s);
        std::string name_f = position_name(f, &code_f);
        // With these answers no further deferral follows, so a chain begun by this position is
        // over. For -11 and -13 the list must stay, as Ltbind needs it to recognise a source it
        // has already deferred to.
        if (status == 0 || status == -4 || status == -10 || status == -12)
            drop_finished_chain(p);
        switch (status) {
        case -13:
            rebind(s, f);
            // When s is the tested position itself, the rebinding was all it needed and the tree
            // is asked again. Otherwise s now holds new loads and has to be calculated before this
            // position.
            if (Pfadvg(p, s) == 0)
                continue;
            Ltbind(s, f, name);
            // Ltbind has run the kernel of a V position and come back, so its result is checked by
            // another pass.
            if (starts_with_v(code_s))
                continue;
            return;
        case -11:
            // Here f is the position to calculate first, so the pair is passed the other way round
            // than for -13.
            Ltbind(f, s, name);
            if (starts_with_v(code_f))
                continue;
            return;
        case -10:
            name_s = position_name(p);
            // The list no longer knows the bound position: its name as the binding holds it.
            if (trimmed(name_f).empty())
                name_f = f.substr(f.rfind('\\') + 1);
            [[fallthrough]];
        case -12:
        case -4:
            Ltmeld(2, " ", status, name_s, name_f, 17, 17);
            stop();
        default:
            return;
        }
    }
}

// Counterpart of the deferral in Ltbind: run by the source position, it reads the ticket (kind
// 31), makes the waiting project current, puts the saved hand-over (kind 30) back as ARBI and
// starts the waiting program. Without a ticket it returns with name unchanged.
void way_back(plat::Text<31> &name) {
    const fs::path ticket = host_of(position_file(31));
    if (!file_there(ticket))
        return;
    std::string path;
    {
        std::ifstream in(ticket, std::ios::binary);
        if (!in)
            return;
        path = read_line(in);
        const std::string program = read_line(in);
        // A ticket lacking its second line is ignored and left in place; name has not been touched
        // yet.
        if (!in)
            return;
        name = plat::Text<31>(trimmed(program));
    }
    std::error_code ec;
    // The block above has closed the stream by now. Removing the ticket before anything else can
    // fail means it is used once at most.
    fs::remove(ticket, ec);
    if (!switch_project(path))
        fail("10", -15);
    const std::string saved = position_file(30);
    if (!file_there(host_of(saved)))
        return;
    int result = 0;
    plat::copyf(saved, folder_text(4) + "ARBI", result);
    if (result != 0)
        fail("11", -4);
    // Deleted only after the copy has succeeded, since until then it is the sole saved hand-over.
    fs::remove(host_of(saved), ec);
    msk::Prgend();
    msk::Chai30(plat::Text<30>(trimmed(name.view())));
}

// The program number of a program id "Q.nnn" (0 when the three digits are not there).
int program_number(std::string_view id) {
    // The digits sit at indexes 2 to 4, so five characters are needed. "Q.065" runs through 0, 6
    // and 65; the leading letter is not checked.
    if (id.size() < 5)
        return 0;
    int n = 0;
    for (char c : id.substr(2, 3)) {
        if (c < '0' || c > '9')
            return 0;
        n = n * 10 + (c - '0');
    }
    return n;
}

// The version of program number `program` from "versv" (record program - 64 of 15 bytes).
bool read_version(int program, plat::Text<5> &version) {
    // Program 65 is record 1; smaller numbers would ask for record 0 or below.
    if (program < 65)
        return false;
    int st = -1;
    msk::Openan(msk::commal.kanal, st, 5, "versv", 2, 2, 1, 15, 1, 10);
    if (st != 0)
        return false;
    std::string rec;
    const int r = plat::channels().read_direct(msk::commal.kanal, program - 64, rec);
    // Closed before the result is examined, so the channel is released after a failed read as
    // well.
    plat::channels().close(msk::commal.kanal);
    if (r != 0)
        return false;
    version = rec.substr(0, 5);
    return true;
}

// Our own wording of the texts of the project test.
std::string_view notice_text(std::int16_t code) {
    switch (code) {
    case -4:
        return "Die Lastweiterleitung der Position %s ist nicht lesbar.";
    case -10:
        return "Die Position %s, aus der die Position %s Lasten bindet, besteht nicht mehr.";
    case -12:
        return "Die Position %s bindet Lasten der Position %s in einem Kreis.";
    // An empty text makes Ltmeld show no box for this code.
    default:
        return {};
    }
}

// Puts the names into the two-character placeholders from left to right. It stops quietly when
// there are more names than placeholders.
std::string fill(std::string text, std::initializer_list<std::string_view> names) {
    for (auto n : names) {
        const auto at = text.find('%');
        if (at == std::string::npos || at + 1 >= text.size())
            break;
        text.replace(at, 2, trimmed(n));
    }
    return text;
}

std::string error_text(std::int16_t code) {
    if (code == -15)
        return "Project or disk cannot be open!";
    if (code >= -4 && code <= -1)
        return msk::load_transfer_status_text(code);
    // For other codes the box shows just the caller's text with its tag.
    return {};
}

} // namespace

int Pfadvg(std::string_view path1, std::string_view path2) {
    const auto b1 = path1.rfind('\\'), b2 = path2.rfind('\\');
    if (b1 != b2)
        return -1;
    // In "D:\W1\dat0002.017" the last backslash is at 5, so end is 6 + 11 = 17 and a further
    // ".alt" is ignored. Without a backslash in either path the first 11 characters count. The
    // comparison is case-sensitive.
    const std::size_t end = (b1 == std::string_view::npos ? 0 : b1 + 1) + 11;
    return path1.substr(0, end) == path2.substr(0, end) ? 0 : -1;
}

void Ltmeld(int kind, std::string_view text, std::int16_t code, std::string_view name1,
            std::string_view name2, int length1, int length2) {
    if (code == 0)
        return;
    // The length is limited to 0 up to the size of the text, so a padded length of 17 is accepted
    // for a shorter name.
    const auto cut = [](std::string_view s, int n) {
        return s.substr(0, std::size_t(std::clamp<int>(n, 0, int(s.size()))));
    };
    plat::BoxRequest b;
    if (kind == 1) {
        b.caption = "Error by Test of Loadtransfer";
        b.icon = plat::BoxIcon::Error;
        b.text = std::string(text) + "\n\r" + error_text(code);
    } else {
        const std::string_view t = notice_text(code);
        if (t.empty())
            return;
        b.caption = "Warnung";
        b.icon = plat::BoxIcon::Warning;
        // The notices name the bound position first, hence name2 before name1. Status -12 with
        // "DECKE 1" and "UNTERZUG 2" gives "Die Position UNTERZUG 2 bindet Lasten der Position
        // DECKE 1 ...".
        const std::string filled = code == -4
                                       ? fill(std::string(t), {cut(name2, length2)})
                                       : fill(std::string(t), {cut(name2, length2), cut(name1, length1)});
        b.text = std::string(text) + "\n\r" + plat::utf8_to_cp850(filled);
    }
    plat::message_box(b);
}

bool Ltfrag() {
    plat::BoxRequest b;
    b.caption = plat::utf8_to_cp850("Lastweiterleitung");
    b.text = plat::utf8_to_cp850(
        "Die Lasten dieser Position kommen aus einer Position, die zuerst berechnet werden "
        "muss. Soll diese Position jetzt berechnet werden?");
    b.icon = plat::BoxIcon::Question;
    b.buttons = plat::BoxButtons::YesNo;
    // A run without a user calculates the source first: its own numbers would be wrong otherwise.
    b.headless_answer = plat::BoxAnswer::Yes;
    // Any answer but Yes counts as a refusal, after which Ltbind stops.
    return plat::message_box(b) == plat::BoxAnswer::Yes;
}

// Records a in the work list, then takes one of two ways. For a V code it runs the kernel and
// returns. Otherwise it saves this position's hand-over and a return ticket beside the source's
// files, writes a hand-over for the source and starts its program, which later comes back through
// way_back.
void Ltbind(std::string_view a, std::string_view b, const plat::Text<31> &name) {
    (void)position_name(b);
    std::string code_a;
    const std::string name_a = position_name(a, &code_a);

    // The work list names the position that started the chain, then every source deferred to in
    // it. A source deferred to once whose calculation left it without values would be deferred to
    // again and again: the chain stops instead.
    const fs::path list = fs::current_path() / kWorkList;
    std::vector<std::string> chain;
    if (!file_there(list)) {
        // The question comes once per chain, before anything is written; while the list exists,
        // further sources are deferred to without asking.
        if (!Ltfrag())
            stop();
        chain.push_back(position_name(position_file(16)));
    } else {
        std::ifstream in(list, std::ios::binary);
        // A blank line inside the file is kept as an entry; the loop ends when a read fails and
        // delivers nothing.
        for (std::string l; !(l = read_line(in)).empty() || in;)
            chain.push_back(l);
        // Starts at 1 because entry 0 is the position that began the chain, not a source deferred
        // to.
        for (std::size_t i = 1; i < chain.size(); ++i)
            if (trimmed(chain[i]) == trimmed(name_a)) {
                plat::message_box(
                    plat::utf8_to_cp850("Die Position ") + trimmed(name_a) +
                        plat::utf8_to_cp850(" wurde für die Lastweiterleitung schon berechnet und "
                                            "hat keine Auflagerkräfte geliefert. Die Berechnung "
                                            "wird abgebrochen."),
                    "Warnung", plat::BoxIcon::Warning);
                stop();
            }
    }
    chain.push_back(name_a);
    if (!write_lines(list, chain))
        fail("11b", -4);

    const std::string path_a = trimmed(a);
    std::string title, file;
    int w1 = 0, w2 = 0;
    if (starts_with_v(code_a)) {
        plat::Get_Program_Name(code_a, title, file, w1, w2);
        std::string project;
        plat::Get_Project_Name(path_a, project);
        plat::Run_Vandrex_Rechenkern(
            {file, "/n", "/c", path_a.substr(0, 2) + "|" + trimmed(project) + "|" + trimmed(name_a)});
        return;
    }

    // The source position of this family: its number from the name "datNNNN" of its file.
    const std::string folder_a = folder_of(path_a);
    const std::string stem = path_a.substr(folder_a.size());
    int number = 0;
    // The size and prefix are checked first, so substr(3, 4) stays in range. "dat0002" gives 2;
    // text without digits gives 0 and is refused.
    if (stem.size() < 7 || stem.compare(0, 3, "dat") != 0 ||
        (number = std::atoi(stem.substr(3, 4).c_str())) <= 0)
        fail("15", -4);
    char tail[16];
    std::snprintf(tail, sizeof tail, "dat%04d.0", number);

    int result = 0;
    // Must come before Plsir, which replaces ARBI. The copy bears the source's number
    // ("dat0002.030"), because way_back runs as the source position and looks for its files under
    // that number.
    plat::copyf(folder_text(4) + "ARBI", folder_a + tail + "30", result);
    if (result != 0)
        fail("12", -4);
    // Taken before switch_project, while the current folder is still the waiting position's. The
    // padding to 260 is trimmed again on the way back.
    std::string ticket_path = position_file(1);
    ticket_path.resize(260, ' ');
    if (!write_lines(host_of(folder_a + tail + "31"), {ticket_path, std::string(name.view())}))
        fail("13", -4);
    if (!switch_project(path_a))
        fail("14", -15);

    // Position N as the source project's list holds it, and the version of its program.
    msk::ArbiRecord hand_over;
    if (msk::Plrr(number, msk::commal.kanal, hand_over.kinds, hand_over.pint, hand_over.preal,
                  hand_over.text1, hand_over.text2, hand_over.text34, hand_over.pname, hand_over.prgid) != 0)
        fail("15", -4);
    const int program = program_number(hand_over.prgid.view());
    if (!read_version(program, hand_over.version))
        fail("16", -4, false);
    char code[16];
    // Rebuilds the id from the number alone, so 65 becomes "Q.065" whatever letter the list entry
    // had.
    std::snprintf(code, sizeof code, "Q.%03d", program);
    if (plat::Get_Program_Name(code, title, file, w1, w2) == 0)
        fail("17", -4);
    hand_over.posnr = number;
    hand_over.prgid = plat::Text<5>(code);
    hand_over.folder = plat::Text<80>(folder_a);
    hand_over.folder_len = int(folder_a.size());
    // Written after all the checks, so a refusal further up leaves the waiting position's ARBI as
    // it was.
    msk::Plsir(msk::commal.kanal, hand_over, 0);
    msk::Prgend();
    msk::Chai30(plat::Text<30>(file));
}

void Projtest(plat::Text<31> &name, int &mode) {
    // Every mode other than 1 leads to the test before the calculation; just the way back may
    // change name.
    if (mode == 1)
        way_back(name);
    else
        test_before_calculation(name);
}

} // namespace qel
