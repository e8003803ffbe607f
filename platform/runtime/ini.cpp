// Private-profile settings files: a small line parser that finds a section and a key without regard
// to case, and a writer that changes one line and replaces the file through a new one beside it.
#include "ini.h"

#include "codepage.h"
#include "file_stamp.h"
#include "replace_file.h"
#include "text.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <system_error>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace plat {

namespace {

// Letters of code page 1252 compared without case (ASCII and the Latin-1 letters).
unsigned char fold(unsigned char c) {
    if (c >= 'A' && c <= 'Z')
        return static_cast<unsigned char>(c + 32);
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return static_cast<unsigned char>(c + 32);
    return c;
}

bool same_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t k = 0; k < a.size(); ++k)
        if (fold(static_cast<unsigned char>(a[k])) != fold(static_cast<unsigned char>(b[k])))
            return false;
    return true;
}

// A line of the file in code page 1252.
std::string to_ansi(std::string_view line) {
    return is_valid_utf8(line) ? utf8_to_cp1252(line) : std::string(line);
}

struct Lines {
    std::vector<std::string> raw; // as on disk, without line ends
    bool crlf = true;             // line end of the file (CR LF for a new file)
    bool exists = false;
    std::string bytes; // the file as read
};

Lines load(const std::filesystem::path &file) {
    Lines l;
    std::string all;
    if (slurp(file, all) != 0)
        return l;
    l.exists = true;
    l.bytes = all;
    bool any_lf = false, any_crlf = false;
    std::size_t p = 0;
    while (p < all.size()) {
        std::size_t e = all.find('\n', p);
        std::string line = all.substr(p, e == std::string::npos ? std::string::npos : e - p);
        if (e != std::string::npos) {
            any_lf = true;
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
                any_crlf = true;
            }
        }
        l.raw.push_back(std::move(line));
        if (e == std::string::npos)
            break;
        p = e + 1;
    }
    l.crlf = any_crlf || !any_lf;
    return l;
}

// The lines in code page 1252; a byte order mark at the start of the file is not part of them.
std::vector<std::string> ansi_lines(const Lines &l) {
    std::vector<std::string> ansi;
    ansi.reserve(l.raw.size());
    for (std::size_t i = 0; i < l.raw.size(); ++i) {
        std::string_view r = l.raw[i];
        if (i == 0 && r.substr(0, 3) == "\xEF\xBB\xBF")
            r.remove_prefix(3);
        ansi.push_back(to_ansi(r));
    }
    return ansi;
}

// The section name of a "[name]" line, or false.
bool section_of(std::string_view ansi_line, std::string_view &name) {
    std::string_view t = trim(ansi_line);
    if (t.size() < 2 || t.front() != '[')
        return false;
    const auto close = t.find(']');
    if (close == std::string_view::npos)
        return false;
    name = trim(t.substr(1, close - 1));
    return true;
}

// The key and value of a "key=value" line, or false (comments and other lines).
bool key_of(std::string_view ansi_line, std::string_view &key, std::string_view &value) {
    std::string_view t = trim(ansi_line);
    if (t.empty() || t.front() == ';')
        return false;
    const auto eq = t.find('=');
    if (eq == std::string_view::npos)
        return false;
    key = trim(t.substr(0, eq));
    value = trim(t.substr(eq + 1));
    return true;
}

// Where a key stands: the line index of the section header (-1: none), of the key (-1: none) and
// the index after the last non-blank line of the section.
struct Place {
    long section = -1, key = -1, end = -1;
};

Place find(const std::vector<std::string> &ansi, std::string_view section, std::string_view key) {
    Place pl;
    for (std::size_t i = 0; i < ansi.size(); ++i) {
        std::string_view name;
        if (section_of(ansi[i], name)) {
            if (pl.section >= 0)
                break; // the first section of that name counts
            if (same_name(name, trim(section))) {
                pl.section = static_cast<long>(i);
                pl.end = static_cast<long>(i) + 1;
            }
            continue;
        }
        if (pl.section < 0)
            continue;
        if (!trim(ansi[i]).empty())
            pl.end = static_cast<long>(i) + 1;
        std::string_view k, v;
        if (pl.key < 0 && key_of(ansi[i], k, v) && same_name(k, trim(key)))
            pl.key = static_cast<long>(i);
    }
    return pl;
}

// The lines of each settings file read so far, so that a program asking for many keys reads the
// file once. An entry counts only while the file on disk is the one it was read from (its stamp): a
// write through ini_write_string drops it, and a change by another program (a started calculation
// writing its settings, an editor) is seen at the next request.
struct Cached {
    FileStamp stamp;
    std::shared_ptr<const std::vector<std::string>> ansi;
};

std::mutex cache_mutex;
std::unordered_map<std::string, Cached> cache; // by the path as given

std::shared_ptr<const std::vector<std::string>> cached_lines(const std::filesystem::path &file) {
    FileStamp before;
    const bool there = file_stamp(file, before);
    std::lock_guard lock(cache_mutex);
    if (!there) {
        cache.erase(file.string());
        return std::make_shared<const std::vector<std::string>>(ansi_lines(load(file)));
    }
    const auto hit = cache.find(file.string());
    if (hit != cache.end() && hit->second.stamp == before)
        return hit->second.ansi;
    auto ansi = std::make_shared<const std::vector<std::string>>(ansi_lines(load(file)));
    // kept only when the file did not change while it was read
    FileStamp after;
    if (file_stamp(file, after) && after == before)
        cache[file.string()] = {before, ansi};
    else
        cache.erase(file.string());
    return ansi;
}

void forget_lines(const std::filesystem::path &file) {
    std::lock_guard lock(cache_mutex);
    cache.erase(file.string());
}

bool lookup(const std::filesystem::path &file, std::string_view section, std::string_view key,
            std::string &value) {
    const auto lines = cached_lines(file);
    const std::vector<std::string> &ansi = *lines;
    const Place pl = find(ansi, section, key);
    if (pl.key < 0)
        return false;
    std::string_view k, v;
    key_of(ansi[static_cast<std::size_t>(pl.key)], k, v);
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    value = std::string(v);
    return true;
}

std::mutex write_mutex; // writes of one process one after the other

} // namespace

std::string ini_get_string(const std::filesystem::path &file, std::string_view section, std::string_view key,
                           std::string_view default_value) {
    std::string v;
    return lookup(file, section, key, v) ? v : std::string(default_value);
}

int ini_get_int(const std::filesystem::path &file, std::string_view section, std::string_view key,
                int default_value) {
    std::string v;
    if (!lookup(file, section, key, v))
        return default_value;
    std::size_t i = 0;
    bool neg = false;
    if (i < v.size() && (v[i] == '-' || v[i] == '+'))
        neg = v[i++] == '-';
    long long n = 0;
    for (; i < v.size() && v[i] >= '0' && v[i] <= '9'; ++i)
        if (n < 10000000000LL)
            n = n * 10 + (v[i] - '0');
    if (neg)
        n = -n;
    if (n > 2147483647LL)
        n = 2147483647LL;
    if (n < -2147483648LL)
        n = -2147483648LL;
    return static_cast<int>(n);
}

bool ini_write_string(const std::filesystem::path &file, std::string_view section, std::string_view key,
                      std::string_view value) {
    // One writer at a time, in this process and across processes: each reads the file, changes one
    // line and renames the whole file over it, which would lose another writer's key.
    std::lock_guard lock(write_mutex);
    const LockFile across(lock_file_of(file));
    if (across.status() != 0)
        return false;
    std::string clean(value);
    for (char &c : clean)
        if (c == '\r' || c == '\n')
            c = ' ';
    Lines l = load(file);
    const std::vector<std::string> ansi = ansi_lines(l);
    const Place pl = find(ansi, section, key);
    if (pl.key >= 0) {
        std::string_view k, v;
        key_of(ansi[static_cast<std::size_t>(pl.key)], k, v);
        l.raw[static_cast<std::size_t>(pl.key)] = cp1252_to_utf8(std::string(k) + "=" + clean);
    } else if (pl.section >= 0) {
        l.raw.insert(l.raw.begin() + pl.end, cp1252_to_utf8(std::string(trim(key)) + "=" + clean));
    } else {
        l.raw.push_back(cp1252_to_utf8(std::string("[").append(trim(section)).append("]")));
        l.raw.push_back(cp1252_to_utf8(std::string(trim(key)) + "=" + clean));
    }

    // the new file beside the old one, then renamed over it
    const std::string eol = l.crlf ? "\r\n" : "\n";
    std::string bytes;
    for (const auto &line : l.raw)
        bytes += line + eol;
    // the value is stored already: the file and its cached lines stay as they are
    if (l.exists && bytes == l.bytes)
        return true;
    forget_lines(file);
    const bool written = replace_file(file, bytes) == 0;
    forget_lines(file);
    return written;
}

} // namespace plat
