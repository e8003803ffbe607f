// Maps the legacy paths of the programs to host paths through the configured drive folders, finding
// each component whatever its case. Reads the suite's configuration file once per run.
#include "platform/runtime/host_path.h"

#include "platform/runtime/channel.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/replace_file.h"
#include "platform/runtime/text.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace plat {

namespace {

// Null until the configuration is first needed or set. Whoever touches the slot holds
// config_mutex().
std::unique_ptr<SuiteConfig> &config_slot() {
    static std::unique_ptr<SuiteConfig> slot;
    return slot;
}

std::mutex &config_mutex() {
    static std::mutex m;
    return m;
}

SuiteConfig read_config_file(const fs::path &file) {
    std::string text;
    if (const int st = slurp(file, text)) {
        // a missing file is the unconfigured case; anything else (a folder, a read error) is said,
        // on the error output: the run log itself is named by the configuration
        SuiteConfig unconfigured;
        // Only a file that does not exist fills missing. Other errors are printed here and leave
        // it empty, so missing_config_text adds no second, wrong reason.
        if (st != kIoHostBase + ENOENT)
            std::fprintf(stderr, "Konfiguration %s kann nicht gelesen werden: %s\n", file.c_str(),
                         cp850_to_utf8(channel_status_text(st)).c_str());
        else
            unconfigured.missing = file;
        return unconfigured;
    }
    // Relative drive folders count from the folder of the configuration file, not from the current
    // one: "C=c" in /opt/suite/vemtrax.cfg gives /opt/suite/c.
    SuiteConfig c = parse_suite_config(text, file.parent_path());
    c.source = file;
    return c;
}

// The entry of dir whose name equals name without regard to case, empty when there is none.
std::string find_entry(const fs::path &dir, std::string_view name) {
    const auto hit = find_in_folder(dir, name);
    return hit ? hit->filename().string() : std::string();
}

// The result has at least one part, even for an empty string, which is why callers may use
// parts.back(). "a\b\" gives "a", "b" and an empty part. The parts are views into s.
std::vector<std::string_view> split_backslash(std::string_view s) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // Runs one step past the end so that the last part is pushed by the same branch as the others.
    for (std::size_t i = 0; i <= s.size(); ++i) {
        if (i == s.size() || s[i] == '\\') {
            parts.push_back(s.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

std::string_view trim_legacy(std::string_view s) {
    auto junk = [](char c) { return c == ' ' || c == '\0'; };
    while (!s.empty() && junk(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && junk(s.back()))
        s.remove_suffix(1);
    return s;
}

// Splits a legacy path into its host base folder and its components; rooted tells whether ".."
// must stay below the base.
int split_legacy(std::string_view legacy, fs::path &base, std::vector<std::string_view> &parts,
                 bool &rooted) {
    std::string_view s = trim_legacy(legacy);
    if (s.empty())
        return kIoPathRefused;
    // A "/" would pass the split as part of a component and then act as a separator on the host,
    // past the checks in join, so it is refused up front.
    for (char c : s)
        if (static_cast<unsigned char>(c) < 0x20 || c == '/')
            return kIoPathRefused;
    rooted = false;
    char drive = 0;
    // A drive letter roots the path with or without a backslash: "D:x" and "D:\x" both give the
    // component "x" below the folder of D.
    if (s.size() >= 2 && s[1] == ':' && std::isalpha(static_cast<unsigned char>(s[0]))) {
        drive = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
        s.remove_prefix(2);
        rooted = true;
    } else if (s.front() == '\\') {
        drive = suite_config().current_drive;
        rooted = true;
    }
    if (rooted) {
        const auto &drives = suite_config().drives;
        auto it = drives.find(drive);
        if (it == drives.end())
            return kIoNotReady;
        base = it->second;
        // Drops every leading backslash. "D:\" leaves an empty string, hence one empty part, which
        // join skips, so the path maps to the drive's folder itself.
        while (!s.empty() && s.front() == '\\')
            s.remove_prefix(1);
    } else {
        base = ".";
    }
    // The parts point into the caller's legacy string, which must outlive them.
    parts = split_backslash(s);
    return 0;
}

// Joins the components to base after checking them; the last one may be kept unresolved (a
// pattern). The first `exact` components to look up are taken as spelt, the others are looked up
// without regard to case. When spelt is given, it receives the path after each component to look up.
constexpr std::size_t kAllAsSpelt = static_cast<std::size_t>(-1);

int join(fs::path base, const std::vector<std::string_view> &parts, bool rooted, bool keep_last,
         std::size_t exact, fs::path &out, std::vector<fs::path> *spelt = nullptr) {
    // Counts the named components below base. In "\VEMTRAX\..\..\x" it goes 1, 0, and the second
    // ".." is refused. For a path without a root it may go negative, as climbing is allowed there.
    int depth = 0;
    std::size_t looked_up = 0;
    fs::path cur = std::move(base);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::string_view part = parts[i];
        const bool last = i + 1 == parts.size();
        // Empty parts come from doubled or closing backslashes and change nothing. A "." is
        // skipped too, except in last place, where the path is refused.
        if (part.empty() || part == ".") {
            if (last && !part.empty())
                return kIoPathRefused;
            continue;
        }
        if (has_wildcards(part) && !last)
            return kIoPathRefused;
        if (part == "..") {
            if (rooted && depth == 0)
                return kIoPathRefused;
            --depth;
            // The ".." stays in the path here; resolve folds it away at the end.
            cur /= "..";
            continue;
        }
        if (part.find(':') != std::string_view::npos)
            return kIoPathRefused;
        ++depth;
        // A pattern is appended as it is and is not added to spelt, since no entry of that name is
        // expected on disk.
        if (last && keep_last) {
            cur /= std::string(part);
            continue;
        }
        // Needs cur to be resolved already, so the components go strictly from left to right.
        // Where no entry matches, the given spelling is kept, which lets a path to a new file be
        // mapped.
        std::string found = looked_up++ < exact ? std::string() : find_entry(cur, part);
        cur /= found.empty() ? std::string(part) : found;
        if (spelt)
            spelt->push_back(cur);
    }
    out = std::move(cur);
    return 0;
}

// Uses lstat, so a symbolic link counts as an entry even when its target is gone.
bool entry_exists(const fs::path &path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// Resolves the components below base; the last one may be kept unresolved (a pattern). Where the
// path as spelt exists, every component is found as spelt (the exact spelling wins), so one look-up
// of the whole path stands for the folder reads; a missing last component needs only its own folder.
int resolve(const fs::path &base, const std::vector<std::string_view> &parts, bool rooted, bool keep_last,
            fs::path &out) {
    std::vector<fs::path> spelt;
    fs::path cur;
    // The first pass reads no folder. It checks the components and notes the path after each of
    // them.
    if (int st = join(base, parts, rooted, keep_last, kAllAsSpelt, cur, &spelt))
        return st;
    // spelt is empty when there was nothing to look up, as for a bare pattern or a path of ".."
    // only; the first pass is then the result.
    if (!spelt.empty() && !entry_exists(spelt.back())) {
        // For "D:\vemtrax\W12\D1\plann" spelt has four paths. If the fourth is missing but the
        // third exists, exact is 3 and only D1 is searched. If the third is missing too, exact is
        // 0 and every component is looked up from the base.
        const std::size_t exact =
            spelt.size() >= 2 && entry_exists(spelt[spelt.size() - 2]) ? spelt.size() - 1 : 0;
        // The status needs no check: the same parts passed the same refusals in the first pass.
        join(base, parts, rooted, keep_last, exact, cur);
    }
    // Folds ".." by text and drops the leading "." of relative paths: "./RECHNEN" becomes
    // "RECHNEN".
    out = cur.lexically_normal();
    if (out.empty())
        out = ".";
    return 0;
}

} // namespace

// Section and key are lowered to match the way parse_suite_config stores them. The fallback is for
// an absent key only; a key with nothing after the "=" gives an empty string.
std::string SuiteConfig::value(std::string_view section, std::string_view key,
                               std::string_view fallback) const {
    auto s = sections.find(lower(section));
    if (s != sections.end()) {
        auto k = s->second.find(lower(key));
        if (k != s->second.end())
            return k->second;
    }
    return std::string(fallback);
}

SuiteConfig parse_suite_config(std::string_view text, const fs::path &base) {
    SuiteConfig c;
    std::string section;
    std::size_t pos = 0;
    // The end of the text closes the last line as a line feed would. pos then becomes size + 1,
    // which ends the loop.
    while (pos <= text.size()) {
        std::size_t eol = text.find('\n', pos);
        if (eol == std::string_view::npos)
            eol = text.size();
        std::string_view line = trim(text.substr(pos, eol - pos));
        pos = eol + 1;
        if (line.empty() || line.front() == ';' || line.front() == '#')
            continue;
        // For "[drives]" close is 7, so the name is the 6 characters from index 1. Without a "]"
        // the rest of the line is the name.
        if (line.front() == '[') {
            const auto close = line.find(']');
            section =
                lower(trim(line.substr(1, close == std::string_view::npos ? line.size() - 1 : close - 1)));
            continue;
        }
        // The first "=" splits the line, so a value may hold further ones. Lines without one are
        // passed over.
        const auto eq = line.find('=');
        if (eq == std::string_view::npos)
            continue;
        const std::string key = lower(trim(line.substr(0, eq)));
        const std::string value(trim(line.substr(eq + 1)));
        // A repeated key overwrites the earlier value, and the same holds for a drive letter
        // below.
        c.sections[section][key] = value;
        if (section == "drives" && key.size() == 1 && std::isalpha(static_cast<unsigned char>(key[0]))) {
            fs::path folder(value);
            if (folder.is_relative() && !base.empty())
                folder = base / folder;
            c.drives[static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])))] = folder;
        }
        // Only the first character counts, so "drive=d:" selects D. An empty value or one that
        // starts with no letter leaves the drive as it was.
        if (section == "system" && key == "drive" && !value.empty() &&
            std::isalpha(static_cast<unsigned char>(value[0])))
            c.current_drive = static_cast<char>(std::toupper(static_cast<unsigned char>(value[0])));
    }
    return c;
}

fs::path suite_config_file() {
    // A variable that is set but empty counts as not set; missing_config_text makes the same test
    // so that its text names the right cause.
    if (const char *env = std::getenv("VEMTRAX_CONFIG"); env && *env)
        return env;
    std::error_code ec;
    // On Linux this link names the running program, so the default file is found from any current
    // folder. If the link cannot be read, the current folder is used.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return (ec ? fs::current_path(ec) : exe.parent_path()) / "vemtrax.cfg";
}

namespace {

// Takes the configuration as an argument because suite_config calls it while holding
// config_mutex(). The public overload would lock that mutex a second time and hang.
std::string missing_config_text(const SuiteConfig &c) {
    if (c.missing.empty())
        return "";
    const char *env = std::getenv("VEMTRAX_CONFIG");
    const std::string what = env && *env
                                 ? "VEMTRAX_CONFIG nennt " + c.missing.string() + ", diese Datei fehlt"
                                 : "VEMTRAX_CONFIG ist nicht gesetzt, und " + c.missing.string() + " fehlt";
    return what + "; in jeder Shell vor dem Start: export VEMTRAX_CONFIG=WURZEL/vemtrax.cfg";
}

} // namespace

// The lock covers the filling of the slot, not the use of the result. The reference stays valid
// until set_suite_config replaces the object, so don't keep it across a replacement. A
// configuration set before the first call means the file is not read here.
const SuiteConfig &suite_config() {
    std::lock_guard lock(config_mutex());
    auto &slot = config_slot();
    if (!slot) {
        slot = std::make_unique<SuiteConfig>(read_config_file(suite_config_file()));
        // Without it no project and no run log is found: the one place that can say why.
        if (const std::string why = missing_config_text(*slot); !why.empty())
            std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, why.c_str());
    }
    return *slot;
}

std::string missing_config_text() {
    return missing_config_text(suite_config());
}

void set_suite_config(SuiteConfig config) {
    std::lock_guard lock(config_mutex());
    config_slot() = std::make_unique<SuiteConfig>(std::move(config));
}

void reload_suite_config() {
    // The file is read before set_suite_config takes the lock. A missing file is not reported on
    // this path; missing_config_text() still tells it.
    set_suite_config(read_config_file(suite_config_file()));
}

int map_legacy_path(std::string_view legacy, fs::path &host) {
    fs::path base;
    std::vector<std::string_view> parts;
    bool rooted = false;
    if (int st = split_legacy(legacy, base, parts, rooted))
        return st;
    // The last component stays unresolved only if it is a pattern; a plain name is looked up like
    // the folders before it.
    return resolve(base, parts, rooted, has_wildcards(parts.back()), host);
}

int match_legacy_pattern(std::string_view legacy, std::vector<fs::path> &files) {
    // Cleared first, so a refused pattern leaves no files of an earlier call.
    files.clear();
    fs::path base;
    std::vector<std::string_view> parts;
    bool rooted = false;
    if (int st = split_legacy(legacy, base, parts, rooted))
        return st;
    const std::string pattern(parts.back());
    // An empty last part means the path ended in a backslash and names a folder, not a pattern.
    if (pattern.empty() || pattern == "." || pattern == "..")
        return kIoPathRefused;
    fs::path dir;
    if (int st =
            resolve(base, std::vector<std::string_view>(parts.begin(), parts.end() - 1), rooted, false, dir))
        return st;
    std::error_code ec;
    // A folder that cannot be opened gives an empty list and status 0. An error on the way ends
    // the list with the files found so far.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.empty() || name.front() == '.')
            continue;
        // A separate error code, because ec controls the loop: one entry that cannot be examined
        // is skipped without ending the listing.
        std::error_code fec;
        if (!it->is_regular_file(fec) || fec)
            continue;
        if (wildcard_match(pattern, name))
            files.push_back(it->path());
    }
    // Directory order is unspecified; sorting makes the result repeatable.
    std::sort(files.begin(), files.end());
    return 0;
}

bool has_wildcards(std::string_view s) {
    return s.find_first_of("*?") != std::string_view::npos;
}

// Tracing "a*b*c" on "aXbYbZc": the first "*" takes "X", "b" matches, then the second "*" takes
// "YbZ" one character at a time until "c" fits. Going back to the last "*" is enough, since an
// earlier one taking more could not open a match that the last one misses.
bool wildcard_match(std::string_view pattern, std::string_view name) {
    if (pattern == "*.*")
        return true;
    // Iterative match with one back-track point for the last "*".
    std::size_t p = 0, n = 0, star = std::string_view::npos, mark = 0;
    auto same = [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    };
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || same(pattern[p], name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            // At first the "*" stands for nothing; mark is where the text after it is tried.
            mark = n;
        } else if (star != std::string_view::npos) {
            // Mismatch after a "*": let it take one more character and retry the rest of the
            // pattern from there.
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    // The name is used up, so what is left of the pattern may only be "*". This is how "*" matches
    // an empty name and "?" does not.
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

bool is_plain_name(std::string_view name) {
    // Judges the trimmed name, so "dat0001.001  " passes. The caller's string keeps its blanks.
    const std::string_view s = trim_legacy(name);
    if (s.empty() || s == "." || s == "..")
        return false;
    for (char c : s)
        if (static_cast<unsigned char>(c) < 0x20 || c == '\\' || c == '/' || c == ':' || c == '*' || c == '?')
            return false;
    return true;
}

bool stays_in_folder(std::string_view name) {
    const std::string_view s = trim_legacy(name);
    if (s.empty() || s.front() == '\\' || s.find(':') != std::string_view::npos ||
        s.find('/') != std::string_view::npos)
        return false;
    // Compares whole components, so "a..b" passes, while "sub\..\x" is refused although it would
    // end up inside the folder. Wildcards are not checked here: "x*" stays in its folder but is no
    // plain name.
    for (std::string_view part : split_backslash(s))
        if (part == "..")
            return false;
    return true;
}

std::vector<char> present_drives() {
    std::vector<char> out;
    for (const auto &[letter, folder] : suite_config().drives) {
        std::error_code ec;
        // The folder must be readable and enterable, as finding names in it needs both. Configured
        // drives that fail this are left out, not reported.
        if (fs::is_directory(folder, ec) && ::access(folder.c_str(), R_OK | X_OK) == 0)
            out.push_back(letter);
    }
    return out;
}

// Looks at the disk again on each call, so a folder that appears or goes during the run is
// noticed.
bool drive_present(char letter) {
    const auto drives = present_drives();
    return std::find(drives.begin(), drives.end(),
                     static_cast<char>(std::toupper(static_cast<unsigned char>(letter)))) != drives.end();
}

} // namespace plat
