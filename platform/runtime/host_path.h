// Legacy paths to host paths: drive letters stand for configured host folders, the backslash is the
// only separator and every component is looked up without regard to case. The suite's configuration
// file (drives, current drive, program folder, chaining) is read here once per run.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// The configuration of the installed suite: a file of [sections] with key=value lines, named by the
// environment variable VEMTRAX_CONFIG, else "vemtrax.cfg" beside the running program.
//   [drives]  C=/home/user/vemtrax-c   D=/srv/projekte        one line per drive letter
//   [system]  drive=C                                          the current drive (default C)
// Other sections (programs, chain, log, user) are read by the modules that need them.
struct SuiteConfig {
    std::map<char, std::filesystem::path> drives; // upper-case letter -> host folder
    char current_drive = 'C';
    std::map<std::string, std::map<std::string, std::string>> sections; // lower-case names
    std::filesystem::path source;                                       // the file read, if any
    std::filesystem::path missing; // the file looked for when it does not exist

    std::string value(std::string_view section, std::string_view key, std::string_view fallback = {}) const;
};

// Parses the text of a configuration file; relative drive folders are taken from base.
SuiteConfig parse_suite_config(std::string_view text, const std::filesystem::path &base = {});
// The name of the configuration file of this run (environment variable or default).
std::filesystem::path suite_config_file();
// When the configuration file of this run does not exist: one line (UTF-8) naming VEMTRAX_CONFIG and
// the file looked for, with what to do; empty when the file was read. The first use of the
// configuration also writes it on the error output, so every program that needs it says it.
std::string missing_config_text();
// The configuration of this run, read on first use (a missing file gives an empty drive table).
const SuiteConfig &suite_config();
// Replaces the configuration of this run (tests, the set-up tool).
void set_suite_config(SuiteConfig config);
// Reads the configuration again from suite_config_file().
void reload_suite_config();

// Maps a legacy path ("D:\VEMTRAX\W12\D1\dat0001.001", "\vemtrax\p1w\nampr.txt", "..\hoqx.msk")
// to a host path. Leading and trailing blanks and nulls are ignored. Returns 0, kIoNotReady for a
// drive that is not configured, or kIoPathRefused for a path that climbs above its drive's folder,
// holds a "/" or a control character, or has wildcards before its last component.
int map_legacy_path(std::string_view legacy, std::filesystem::path &host);

// The plain files that match a legacy pattern (wildcards "*" and "?" in the last component only,
// "?" one character, case ignored); hidden entries (".name") and folders are never matched.
int match_legacy_pattern(std::string_view legacy, std::vector<std::filesystem::path> &files);

bool has_wildcards(std::string_view s);
// Case-insensitive match of a name against a pattern of "*" and "?" ("*.*" matches every name).
bool wildcard_match(std::string_view pattern, std::string_view name);
// True for a single file name that stays in its folder: no backslash, "/", drive, "..", wildcard or
// control character, not blank. Names from hand-over files and user input must pass this.
bool is_plain_name(std::string_view name);
// True when the legacy name, joined to a folder, stays inside it (no drive, no leading backslash,
// no ".." component). "arb16" and "sub\x.dat" pass; "..\x", "\x", "C:x" do not.
bool stays_in_folder(std::string_view name);

// Drive letters the configuration names and whose folder exists, in letter order.
std::vector<char> present_drives();
bool drive_present(char letter);

} // namespace plat
