// Private-profile reads and writes of the window modules: sections and keys without regard to case,
// the default on a miss, and a write that keeps the other lines and replaces the file only once the
// new one is complete.
#include "profile.h"

#include "platform/runtime/host_path.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

namespace msk {
namespace {

std::filesystem::path test_folder;

std::string trim(std::string_view s) {
    std::size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a])))
        ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1])))
        --b;
    return std::string(s.substr(a, b - a));
}

bool same(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::vector<std::string> read_lines(const std::filesystem::path &p) {
    std::vector<std::string> lines;
    if (p.empty())
        return lines;
    std::ifstream f(p, std::ios::binary);
    std::string l;
    while (std::getline(f, l)) {
        if (!l.empty() && l.back() == '\r')
            l.pop_back();
        lines.push_back(l);
    }
    return lines;
}

// Section header name of a line, or false.
bool section_of(const std::string &line, std::string &name) {
    std::string t = trim(line);
    if (t.size() < 2 || t.front() != '[' || t.back() != ']')
        return false;
    name = trim(std::string_view(t).substr(1, t.size() - 2));
    return true;
}

bool key_of(const std::string &line, std::string &key, std::string &value) {
    auto eq = line.find('=');
    if (eq == std::string::npos)
        return false;
    key = trim(std::string_view(line).substr(0, eq));
    value = trim(std::string_view(line).substr(eq + 1));
    return !key.empty() && key[0] != ';';
}

bool lookup(std::string_view file, std::string_view section, std::string_view key, std::string &value) {
    std::string current, k, v;
    bool in = false;
    for (const auto &line : read_lines(profile_path(file))) {
        if (section_of(line, current)) {
            in = same(current, section);
        } else if (in && key_of(line, k, v) && same(k, key)) {
            value = v;
            return true;
        }
    }
    return false;
}

} // namespace

std::filesystem::path profile_path(std::string_view file) {
    // A legacy path names its file itself ("DeFaUlT\helptrax.ini"); one that maps nowhere reads as
    // a missing file.
    if (file.find('\\') != std::string_view::npos || file.find(':') != std::string_view::npos) {
        std::filesystem::path host;
        if (plat::map_legacy_path(file, host) == 0)
            return host;
        return {};
    }
    if (!test_folder.empty())
        return test_folder / std::string(file);
    const std::string windir = plat::suite_config().value("system", "windir");
    std::filesystem::path host;
    if (!windir.empty() && plat::map_legacy_path(windir, host) == 0)
        return host / std::string(file);
    return std::filesystem::path(std::string(file));
}

void set_profile_folder(const std::filesystem::path &folder) { test_folder = folder; }

int profile_int(std::string_view file, std::string_view section, std::string_view key, int fallback) {
    std::string v;
    if (!lookup(file, section, key, v))
        return fallback;
    // Leading digits count, as the system reads them; no digits read as 0.
    return static_cast<int>(std::strtol(v.c_str(), nullptr, 10));
}

std::string profile_string(std::string_view file, std::string_view section, std::string_view key,
                           std::string_view fallback) {
    std::string v;
    if (!lookup(file, section, key, v))
        return std::string(fallback);
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    return v;
}

bool profile_write(std::string_view file, std::string_view section, std::string_view key,
                   std::string_view value) {
    const auto path = profile_path(file);
    if (path.empty())
        return false;
    auto lines = read_lines(path);
    std::string current, k, v;
    bool in = false, done = false;
    std::size_t section_end = std::string::npos;
    for (std::size_t i = 0; i < lines.size() && !done; ++i) {
        if (section_of(lines[i], current)) {
            if (in)
                break;
            in = same(current, section);
            if (in)
                section_end = i + 1;
        } else if (in) {
            if (key_of(lines[i], k, v) && same(k, key)) {
                lines[i] = k + "=" + std::string(value);
                done = true;
            } else if (!trim(lines[i]).empty()) {
                section_end = i + 1;
            }
        }
    }
    if (!done) {
        const std::string entry = std::string(key) + "=" + std::string(value);
        if (section_end == std::string::npos) {
            lines.push_back("[" + std::string(section) + "]");
            lines.push_back(entry);
        } else {
            lines.insert(lines.begin() + static_cast<long>(section_end), entry);
        }
    }
    const auto tmp = path.string() + ".neu";
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        for (const auto &l : lines)
            f << l << "\r\n";
        if (!f)
            return false;
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    return !ec;
}

} // namespace msk
