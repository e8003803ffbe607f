// The load-transfer library stand-in: load stores and binding sets of positions kept in handle
// tables in memory and in our own documented files, which are always replaced whole through a
// temporary file.
#include "platform/outside/pentavo.h"

#include "platform/outside/outside_run.h"

#include "platform/runtime/host_path.h"
#include "platform/runtime/replace_file.h"
#include "platform/runtime/text.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace plat {

namespace {

// Callers may pass fixed buffers with bytes behind the NUL; what follows the first NUL is dropped.
// Text without a NUL is taken whole.
std::string up_to_null(std::string_view s) {
    const auto n = s.find('\0');
    return std::string(n == std::string_view::npos ? s : s.substr(0, n));
}

// Brings a name to the stored width: cut at the first NUL, then to 16 bytes, or filled with
// blanks. "Achse A" becomes its 7 characters and 9 blanks.
std::string name16(std::string_view s) {
    std::string n = up_to_null(s).substr(0, 16);
    n.resize(16, ' ');
    return n;
}

using Store = LoadStore;

// The table lives in outside_run, so reset_outside_run() drops every store and with it the meaning
// of all handles given out.
std::map<int, Store> &stores() {
    return outside_run.stores;
}

// Null for an unknown handle. 0 is never given out, so a handle zeroed by LoadFreeData or by a
// failed read finds nothing. The pointer holds until that store is erased.
Store *store(int handle) {
    auto it = stores().find(handle);
    return it == stores().end() ? nullptr : &it->second;
}

// Gives the lowest free number: with 1 and 3 in use the result is 2. It reserves nothing, so the
// caller has to enter the store before the next call. A freed number is used again, so a kept copy
// of an old handle can later reach a different store.
int new_handle() {
    int h = 1;
    while (stores().count(h))
        ++h;
    return h;
}

// Quotes and backslashes get a backslash in front, so that read_quoted finds the true end of the
// name: a"b is written as "a\"b".
std::string quoted(const std::string &s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\')
            out.push_back('\\');
        out.push_back(c);
    }
    return out + "\"";
}

// The reverse of quoted(). False when the opening quote is missing or the input ends before the
// closing one; s may then hold part of the text.
bool read_quoted(std::istream &in, std::string &s) {
    s.clear();
    in >> std::ws;
    if (in.get() != '"')
        return false;
    // c is an int so that EOF stays distinct from every byte value.
    for (int c; (c = in.get()) != EOF;) {
        if (c == '"')
            return true;
        // The character behind a backslash is taken as it is, so an escaped quote does not end the
        // name.
        if (c == '\\')
            c = in.get();
        if (c == EOF)
            return false;
        s.push_back(static_cast<char>(c));
    }
    return false;
}

// The one bounds check for reaction lists: null for a missing store or an index outside the
// supports or loads, both counted from 0.
std::vector<std::pair<std::string, double>> *slots(Store *s, int support, int load) {
    if (!s || support < 0 || load < 0 || support >= static_cast<int>(s->supports.size()) ||
        load >= static_cast<int>(s->loads.size()))
        return nullptr;
    // The first request for a valid pair creates its empty list, even when it comes from a getter.
    // Such a pair is saved as a "reactions" line with count 0.
    return &s->reactions[{support, load}];
}

std::string read_all(const fs::path &p) {
    return slurp(p).value_or(std::string());
}

// The position list of the project folder at the start of a legacy path ("X:\...\D1\").
bool project_of(const std::string &legacy, std::string &folder, std::string &rest) {
    // Splits behind the last backslash: "X:\P\D1\dat0001" gives the folder "X:\P\D1\" and the rest
    // "dat0001".
    const auto cut = legacy.rfind('\\');
    if (cut == std::string::npos)
        return false;
    folder = legacy.substr(0, cut + 1);
    rest = legacy.substr(cut + 1);
    return true;
}

// Looks a position up in the folder's PLANN list by its file stem or by its name. The result is
// the row number counted from 1, with the row's 400 bytes in row, or 0 when nothing matches or the
// list is missing.
int find_row(const std::string &folder, const std::string &what, std::string &row) {
    fs::path list;
    if (map_legacy_path(folder + "PLANN", list) != 0)
        return 0;
    const std::string plann = read_all(list);
    const std::string key = std::string(plat::trim(what));
    // Rows are 400 bytes without separators, and an incomplete one at the end is not looked at.
    // Row 3 covers bytes 800 to 1199 and has the stem "dat0003".
    for (std::size_t r = 0; (r + 1) * 400 <= plann.size(); ++r) {
        char stem[16];
        std::snprintf(stem, sizeof stem, "dat%04zu", r + 1);
        const std::string name = std::string(plat::trim(plann.substr(r * 400 + 345, 16)));
        // The first row that fits wins. An empty key matches no row, and a name of sixteen x is
        // never matched by name.
        if (key == stem || (!key.empty() && key == name && name != std::string(16, 'x'))) {
            row = plann.substr(r * 400, 400);
            return static_cast<int>(r + 1);
        }
    }
    return 0;
}

BindSet &binds() {
    return outside_run.binds;
}

// Low byte first, whatever the host's byte order: 324 (hex 144) is written as 44 01 00 00.
void put32(std::string &out, std::int32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF));
}

// Reads what put32 wrote. The caller must have checked that four bytes exist from pos on.
std::int32_t get32(const std::string &in, std::size_t pos) {
    std::uint32_t v = 0;
    // Without the cast to unsigned char a byte from 0x80 up would be sign-extended and set all the
    // higher bits of v.
    for (int i = 0; i < 4; ++i)
        v |= static_cast<std::uint32_t>(static_cast<unsigned char>(in[pos + static_cast<std::size_t>(i)]))
             << (8 * i);
    return static_cast<std::int32_t>(v);
}

} // namespace

// ---- load stores ---------------------------------------------------------------------------

std::int16_t LoadAllocData(int values, int supports, int loads, int &handle) {
    // LoadSerializeData accepts the same limit of 100000 when it reads, so a store made here can
    // be read back.
    if (supports < 0 || loads < 0 || supports > 100000 || loads > 100000)
        return -2;
    Store s;
    s.values = values != 0;
    s.supports.assign(static_cast<std::size_t>(supports), std::string(16, ' '));
    s.loads.assign(static_cast<std::size_t>(loads), std::string(16, ' '));
    handle = new_handle();
    stores()[handle] = std::move(s);
    return 0;
}

// Sets the number of reactions of one support and load pair. This has to come before their names
// and values are set, because those setters do not lengthen the list. Calling it again discards
// what the pair held.
std::int16_t LoadAllocReaction(int support, int load, int count, int &handle) {
    auto *r = slots(store(handle), support, load);
    if (!r || count < 0 || count > 10000)
        return -2;
    r->assign(static_cast<std::size_t>(count), {std::string(16, ' '), 0.0});
    return 0;
}

std::int16_t LoadSetSupportName(int support, std::string_view text, int &handle) {
    Store *s = store(handle);
    if (!s || support < 0 || support >= static_cast<int>(s->supports.size()))
        return -2;
    s->supports[static_cast<std::size_t>(support)] = name16(text);
    return 0;
}

std::int16_t LoadSetLoadName(int load, std::string_view text, int &handle) {
    Store *s = store(handle);
    if (!s || load < 0 || load >= static_cast<int>(s->loads.size()))
        return -2;
    s->loads[static_cast<std::size_t>(load)] = name16(text);
    return 0;
}

// The name ends at length, at a NUL or after 16 bytes, whichever comes first. A length of 0 or
// less gives a blank name.
std::int16_t LoadSetReactionName(int support, int load, int reaction, int length, std::string_view text,
                                 int &handle) {
    auto *r = slots(store(handle), support, load);
    if (!r || reaction < 0 || reaction >= static_cast<int>(r->size()))
        return -2;
    (*r)[static_cast<std::size_t>(reaction)].first = name16(
        text.substr(0, std::min<std::size_t>(text.size(), static_cast<std::size_t>(std::max(length, 0)))));
    return 0;
}

// The value is kept even in a store made without values, but LoadGetReactionValue then refuses to
// give it and saving leaves it out.
std::int16_t LoadSetReactionValue(int support, int load, int reaction, double value, int &handle) {
    auto *r = slots(store(handle), support, load);
    if (!r || reaction < 0 || reaction >= static_cast<int>(r->size()))
        return -2;
    (*r)[static_cast<std::size_t>(reaction)].second = value;
    return 0;
}

// text receives all 16 characters with their padding, while the result is the trimmed length: 7
// for "Achse A", 0 for a blank name, -2 for a bad handle or index.
int LoadGetSupportName(int support, std::string &text, int &handle) {
    Store *s = store(handle);
    if (!s || support < 0 || support >= static_cast<int>(s->supports.size()))
        return -2;
    text = s->supports[static_cast<std::size_t>(support)];
    return static_cast<int>(plat::trim(text).size());
}

int LoadGetLoadName(int load, std::string &text, int &handle) {
    Store *s = store(handle);
    if (!s || load < 0 || load >= static_cast<int>(s->loads.size()))
        return -2;
    text = s->loads[static_cast<std::size_t>(load)];
    return static_cast<int>(plat::trim(text).size());
}

int LoadGetReactionName(int support, int load, int reaction, int &word, std::string &text, int &handle) {
    auto *r = slots(store(handle), support, load);
    if (!r || reaction < 0 || reaction >= static_cast<int>(r->size()))
        return -2;
    text = (*r)[static_cast<std::size_t>(reaction)].first;
    word = static_cast<int>(plat::trim(text).size());
    return word;
}

std::int16_t LoadGetReactionValue(int support, int load, int reaction, double &value, int &handle) {
    Store *s = store(handle);
    auto *r = slots(s, support, load);
    // r has to be tested before s->values: slots() gives null for a missing store, so s is not
    // dereferenced then.
    if (!r || !s->values || reaction < 0 || reaction >= static_cast<int>(r->size()))
        return -2;
    value = (*r)[static_cast<std::size_t>(reaction)].second;
    return 0;
}

// 0 stands both for a pair without reactions and for an unknown handle or index.
int load_store_reactions(int support, int load, int handle) {
    auto *r = slots(store(handle), support, load);
    return r ? static_cast<int>(r->size()) : 0;
}

// An unknown handle does no harm. The caller's variable is set to 0 so that later calls with it
// find no store.
std::int16_t LoadFreeData(int &handle) {
    stores().erase(handle);
    handle = 0;
    return 0;
}

// Mode 0 writes the store as text, any other mode reads a file into a new store. Results: 0 done,
// -1 not written, -2 unknown handle, -3 content not understood, -4 path not mapped.
std::int16_t LoadSerializeData(int mode, std::string_view path, int &handle) {
    fs::path host;
    if (map_legacy_path(up_to_null(path), host) != 0)
        return -4;
    if (mode == 0) {
        Store *s = store(handle);
        if (!s)
            return -2;
        std::ostringstream out;
        // The order of the lines matters to the reader: the counts size the lists against which
        // later indices are checked, and "values" decides whether a number follows each reaction
        // name.
        out << "VEMSTORE 1\nvalues " << (s->values ? 1 : 0) << "\nsupports " << s->supports.size()
            << "\nloads " << s->loads.size() << "\n";
        for (std::size_t i = 0; i < s->supports.size(); ++i)
            out << "support " << i << " " << quoted(s->supports[i]) << "\n";
        for (std::size_t i = 0; i < s->loads.size(); ++i)
            out << "load " << i << " " << quoted(s->loads[i]) << "\n";
        for (const auto &[key, list] : s->reactions) {
            out << "reactions " << key.first << " " << key.second << " " << list.size() << "\n";
            for (std::size_t r = 0; r < list.size(); ++r) {
                out << "reaction " << key.first << " " << key.second << " " << r << " "
                    << quoted(list[r].first);
                if (s->values) {
                    char v[40];
                    // 17 significant digits bring a double back exactly when it is read.
                    std::snprintf(v, sizeof v, " %.17g", list[r].second);
                    out << v;
                }
                out << "\n";
            }
        }
        return replace_file(host, out.str()) == 0 ? 0 : -1;
    }
    // Cleared first, so that every early return below leaves 0. A missing or empty file also
    // returns 0, and only the handle shows that no store was made.
    handle = 0;
    const std::string text = read_all(host);
    if (text.empty())
        return 0; // the empty store
    std::istringstream in(text);
    std::string word;
    int version = 0;
    if (!(in >> word >> version) || word != "VEMSTORE" || version != 1)
        return -3;
    // Filled locally and entered in the table only after the last line, so a refused file leaves
    // no half-read store behind.
    Store s;
    while (in >> word) {
        long a = 0, b = 0, c = 0;
        std::string name;
        if (word == "values") {
            in >> a;
            s.values = a != 0;
        } else if (word == "supports" || word == "loads") {
            if (!(in >> a) || a < 0 || a > 100000)
                return -3;
            (word == "supports" ? s.supports : s.loads)
                .assign(static_cast<std::size_t>(a), std::string(16, ' '));
        } else if (word == "support" || word == "load") {
            auto &list = word == "support" ? s.supports : s.loads;
            if (!(in >> a) || !read_quoted(in, name) || a < 0 || a >= static_cast<long>(list.size()))
                return -3;
            list[static_cast<std::size_t>(a)] = name16(name);
        } else if (word == "reactions") {
            // The indices are checked against the supports and loads read so far, and the count
            // has the same limit of 10000 as in LoadAllocReaction.
            if (!(in >> a >> b >> c) || c < 0 || c > 10000 ||
                !slots(&s, static_cast<int>(a), static_cast<int>(b)))
                return -3;
            slots(&s, static_cast<int>(a), static_cast<int>(b))
                ->assign(static_cast<std::size_t>(c), {std::string(16, ' '), 0.0});
        } else if (word == "reaction") {
            long r = 0;
            if (!(in >> a >> b >> r) || !read_quoted(in, name))
                return -3;
            auto *list = slots(&s, static_cast<int>(a), static_cast<int>(b));
            if (!list || r < 0 || r >= static_cast<long>(list->size()))
                return -3;
            (*list)[static_cast<std::size_t>(r)].first = name16(name);
            // A store with values must have a number behind the name; one without has none, and
            // the next word is already the next line.
            if (s.values && !(in >> (*list)[static_cast<std::size_t>(r)].second))
                return -3;
        } else {
            return -3;
        }
    }
    handle = new_handle();
    stores()[handle] = std::move(s);
    return 0;
}

// ---- names ---------------------------------------------------------------------------------

int Get_Position_File(std::string_view key, std::string &path, int size) {
    std::string folder, rest, row;
    if (!project_of(up_to_null(key), folder, rest))
        return -4;
    const int n = find_row(folder, rest, row);
    if (n == 0)
        return -4;
    char stem[16];
    std::snprintf(stem, sizeof stem, "dat%04d", n);
    path = folder + stem;
    // The caller's buffer also needs room for a NUL: the 15 characters of "X:\P\D1\dat0001" need a
    // size of at least 16. path is already set when -1 is returned.
    if (static_cast<int>(path.size()) >= size)
        return -1;
    return static_cast<int>(path.size());
}

int Get_Position_Name(std::string_view path, std::string &name, std::string &code, int &word1, int &word2) {
    std::string folder, rest, row;
    std::string p = up_to_null(path);
    // An extension of three characters is removed, because find_row compares with the bare stem:
    // "dat0001.017" becomes "dat0001".
    if (p.size() > 4 && p.substr(p.size() - 4, 1) == ".")
        p.resize(p.size() - 4); // ".017"
    if (!project_of(p, folder, rest))
        return -4;
    const int n = find_row(folder, rest, row);
    if (n == 0)
        return -4;
    // The name keeps its padding and gets a NUL, 17 characters in all, though the result is 16.
    // The five characters of code lie directly behind it in the row.
    name = row.substr(345, 16) + '\0';
    code = row.substr(361, 5);
    word1 = n;
    word2 = 0;
    return 16;
}

int Get_Project_Name(std::string_view path, std::string &name) {
    std::string folder, rest;
    if (!project_of(up_to_null(path), folder, rest))
        return -4;
    fs::path host;
    if (map_legacy_path(folder + "$.NAM", host) != 0)
        return -4;
    // The file is opened as binary, so the carriage return is removed by hand. If it cannot be
    // opened, the name is empty and the result 0, not an error.
    std::ifstream in(host, std::ios::binary);
    std::string line;
    std::getline(in, line);
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    name = line.substr(0, 38);
    return static_cast<int>(name.size());
}

// Made from the path alone, without asking a drive: "X:\P" gives "Laufwerk X:", and a path without
// a drive letter counts as C:.
int Get_Volume_Name(std::string_view path, std::string &name) {
    const std::string p = up_to_null(path);
    name = "Laufwerk " + (p.size() >= 2 && p[1] == ':' ? p.substr(0, 2) : std::string("C:"));
    return static_cast<int>(name.size());
}

int Get_Gruppe_Name(std::string_view path, std::string &name) {
    std::string p = up_to_null(path);
    const auto w = p.find("\\W");
    const auto d = p.find("\\D1\\");
    // Takes what stands between "\W" and "\D1\": in "X:\W12\D1\" these are at 2 and 6, which gives
    // "Projekt 12". With nothing between them it stays "Projekt".
    name = w != std::string::npos && d != std::string::npos && d > w + 2
               ? "Projekt " + p.substr(w + 2, d - w - 2)
               : std::string("Projekt");
    return static_cast<int>(name.size());
}

// ---- binding sets --------------------------------------------------------------------------

std::int16_t InitBindData(std::string_view path, int mode, int &count) {
    BindSet &b = binds();
    b = {};
    if (map_legacy_path(up_to_null(path), b.file) != 0)
        return -4;
    b.open = true;
    if (mode == 0) {
        b.count = std::max(count, 0);
        b.records.assign(static_cast<std::size_t>(b.count), BindRecord{});
        b.paths.assign(static_cast<std::size_t>(b.count), std::string());
        return 0;
    }
    const std::string bytes = read_all(b.file);
    if (bytes.empty()) {
        count = 0;
        return 0;
    }
    // The header is 12 bytes: the mark, the version and the count. The size is tested first
    // because get32 does not check its range.
    if (bytes.size() < 12 || bytes.compare(0, 4, "VBND") != 0 || get32(bytes, 4) != 1)
        return -3;
    const std::int32_t n = get32(bytes, 8);
    // The size must fit exactly, 64 bytes of record and 260 of path per entry: two entries make 12
    // + 2 * 324 = 660 bytes.
    if (n < 0 || bytes.size() != 12 + static_cast<std::size_t>(n) * (64 + 260))
        return -3;
    b.count = n;
    count = n;
    return 0;
}

// Mode 1 reads the entries, any other mode writes them. After InitBindData has opened an existing
// set, mode 1 must come before a write, since writing needs count records and paths in memory.
std::int16_t LoadBindSerializeData(int mode) {
    BindSet &b = binds();
    if (!b.open)
        return -4;
    if (mode == 1) {
        const std::string bytes = read_all(b.file);
        b.records.assign(static_cast<std::size_t>(b.count), BindRecord{});
        b.paths.assign(static_cast<std::size_t>(b.count), std::string());
        for (int i = 0; i < b.count; ++i) {
            const std::size_t at = 12 + static_cast<std::size_t>(i) * (64 + 260);
            // The file is read anew here, so it can be shorter than when InitBindData checked it.
            // Entry 1 starts at byte 336 and needs the file to reach 660.
            if (at + 324 > bytes.size())
                return -3;
            std::memcpy(b.records[static_cast<std::size_t>(i)].data(), bytes.data() + at, 64);
            b.paths[static_cast<std::size_t>(i)] = up_to_null(bytes.substr(at + 64, 260));
        }
        return 0;
    }
    std::string out = "VBND";
    put32(out, 1);
    put32(out, b.count);
    for (int i = 0; i < b.count; ++i) {
        out.append(reinterpret_cast<const char *>(b.records[static_cast<std::size_t>(i)].data()), 64);
        // At most 259 bytes of path and NULs up to 260, so a NUL always ends it for up_to_null on
        // reading.
        std::string p = b.paths[static_cast<std::size_t>(i)].substr(0, 259);
        p.resize(260, '\0');
        out += p;
    }
    return replace_file(b.file, out) == 0 ? 0 : -1;
}

// Checked against the records in memory, not the count: until they are read or prepared each index
// gives -2. The caller gets a copy, and changes go back through SetIBindStructData.
std::int16_t GetIBindStructData(int index, BindRecord &record) {
    BindSet &b = binds();
    if (index < 0 || index >= static_cast<int>(b.records.size()))
        return -2;
    record = b.records[static_cast<std::size_t>(index)];
    return 0;
}

std::int16_t SetIBindStructData(int index, const BindRecord &record) {
    BindSet &b = binds();
    if (index < 0 || index >= static_cast<int>(b.records.size()))
        return -2;
    b.records[static_cast<std::size_t>(index)] = record;
    return 0;
}

std::int16_t GetIPathName(int index, std::string &path) {
    BindSet &b = binds();
    if (index < 0 || index >= static_cast<int>(b.paths.size()))
        return -2;
    path = b.paths[static_cast<std::size_t>(index)];
    return 0;
}

std::int16_t SetIPathName(int index, std::string_view path) {
    BindSet &b = binds();
    if (index < 0 || index >= static_cast<int>(b.paths.size()))
        return -2;
    // Cut to what the file's path field can hold beside its NUL, so the path in memory equals the
    // one read back later.
    b.paths[static_cast<std::size_t>(index)] = up_to_null(path).substr(0, 259);
    return 0;
}

// Changes not yet written are lost. The set is closed afterwards, and LoadBindSerializeData gives
// -4 until InitBindData opens one again.
void LoadBindFree() {
    binds() = {};
}

} // namespace plat
