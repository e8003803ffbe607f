// The service library stand-in: boxes through the message hook, chaining by exec of a program of
// the suite, position locks as lock files, the user name, file copies and modification dates.
#include "platform/outside/tessal.h"

#include "platform/outside/outside_run.h"

#include "platform/runtime/channel.h"
#include "platform/runtime/guarded.h"
#include "platform/runtime/host_path.h"
#include "platform/runtime/message.h"
#include "platform/runtime/program_end.h"
#include "platform/runtime/replace_file.h"
#include "platform/runtime/text.h"
#include "platform/window/stop_signals.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <pwd.h>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace plat {

namespace {

std::string_view up_to_null(std::string_view s) {
    const auto nul = s.find('\0');
    return nul == std::string_view::npos ? s : s.substr(0, nul);
}

std::string trimmed(std::string_view s) {
    s = up_to_null(s);
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    return std::string(s.substr(0, len_trim(s)));
}

std::optional<ChainRequest> &chain_slot() {
    return outside_run.chain;
}

std::string &last_lock_user() {
    return outside_run.lock_user;
}

int &last_lock_error() {
    return outside_run.lock_error;
}

// Programs of the suite and of the environment, by their legacy name without ".EXE".
std::map<std::string, std::string> program_list() {
    std::map<std::string, std::string> list = {
        {"RUVO1", "ruvo1"}, {"RUVO4", "ruvo4"},   {"RUVOA", "ruvoa"},     {"TOVU", "tovu"},
        {"TOVU5", "tovu5"}, {"STAPEL", "stapel"}, {"BRIXT32", "brixt32"}, {"QXMAN", "qxman"},
    };
    auto it = suite_config().sections.find("programs");
    if (it != suite_config().sections.end())
        for (const auto &[key, value] : it->second)
            if (key != "dir" && !value.empty() && value.find('/') == std::string::npos)
                list[upper(key)] = value;
    return list;
}

// A program name as the list knows it: upper case, without ".EXE".
std::string program_key(std::string_view name) {
    std::string key = upper(trimmed(name));
    if (key.size() > 4 && key.substr(key.size() - 4) == ".EXE")
        key.resize(key.size() - 4);
    return key;
}

// The programs of a chain take the work folder at their start, so its lock passes on to them.
bool continues_chain(const ChainRequest &req) {
    static const std::set<std::string> chain = {"RUVO1", "RUVO4", "RUVOA", "TOVU", "TOVU5"};
    return !req.windows && chain.count(program_key(req.command)) != 0;
}

// The folders of the installed programs: [programs] dir= (several separated by ":"), else the
// folder of the running program.
std::vector<fs::path> program_folders() {
    std::vector<fs::path> out;
    const std::string dirs = suite_config().value("programs", "dir");
    std::size_t start = 0;
    while (start <= dirs.size() && !dirs.empty()) {
        const auto colon = dirs.find(':', start);
        const std::string d =
            dirs.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
        if (!d.empty())
            out.emplace_back(d);
        if (colon == std::string::npos)
            break;
        start = colon + 1;
    }
    if (out.empty()) {
        std::error_code ec;
        out.push_back(fs::read_symlink("/proc/self/exe", ec).parent_path());
    }
    return out;
}

fs::path chain_log_file(bool &log_mode) {
    if (const char *env = std::getenv("VEMTRAX_CHAIN_LOG"); env && *env) {
        log_mode = true;
        return env;
    }
    log_mode = suite_config().value("chain", "mode", "exec") == "log";
    return suite_config().value("chain", "log");
}

void chain_log(const std::string &line) {
    run_log(line);
    bool log_mode = false;
    const fs::path file = chain_log_file(log_mode);
    if (log_mode && !file.empty()) {
        std::ofstream out(file, std::ios::app | std::ios::binary);
        out << line << '\n';
    }
}

std::string host_name() {
    char buf[256] = {};
    if (::gethostname(buf, sizeof buf - 1) != 0)
        return "?";
    return buf;
}

int lock_path(int number, std::string_view project_folder, fs::path &lock) {
    fs::path folder;
    if (int st = map_legacy_path(up_to_null(project_folder), folder))
        return st;
    char name[32];
    std::snprintf(name, sizeof name, "pos%04d.lck", number);
    lock = folder / ".locks" / name;
    return 0;
}

// What a lock file says about its holder: user, host and process, one a line.
struct LockHolder {
    std::string user, host;
    long process = 0; // 0 when its number cannot be read
};

LockHolder lock_holder(const fs::path &lock) {
    std::ifstream in(lock);
    LockHolder h;
    std::string pid;
    std::getline(in, h.user);
    std::getline(in, h.host);
    std::getline(in, pid);
    if (!pid.empty() && pid.size() <= 9 && pid.find_first_not_of("0123456789") == std::string::npos)
        h.process = std::stol(pid);
    return h;
}

std::string lock_owner(const fs::path &lock) {
    return lock_holder(lock).user;
}

// The process a lock names: 0 when it is not one of this host or its number cannot be read.
long lock_process(const fs::path &lock) {
    const LockHolder h = lock_holder(lock);
    return h.host == host_name() ? h.process : 0;
}

// A lock that names no run (outside damage: cut, emptied, edited). The programs never write one (a
// lock appears whole under its name), so nobody can tell whether its run still lives.
bool damaged_lock(const fs::path &lock) {
    const LockHolder h = lock_holder(lock);
    std::error_code ec;
    return fs::exists(lock, ec) && (h.user.empty() || h.host.empty() || h.process == 0);
}

// A lock left by a process of this host that no longer runs (a crashed program) holds nothing.
bool stale_lock(const fs::path &lock) {
    const long p = lock_process(lock);
    return p > 0 && ::kill(static_cast<pid_t>(p), 0) != 0 && errno == ESRCH;
}

// The lock names this very process (taken earlier in this program, or before the chain's exec).
bool own_process_lock(const fs::path &lock) {
    return lock_process(lock) == ::getpid();
}

// Why no lock can be kept at this place, or 0: the lock folder is a link (planted to send the
// locks elsewhere) or no folder, or something other than a lock file stands at the lock's name.
// Nobody holds the position then; it cannot be locked.
int lock_place_refused(const fs::path &lock) {
    const auto refused = [](const fs::path &p, bool folder) {
        struct stat st {};
        if (::lstat(p.c_str(), &st) != 0)
            return 0;
        if (S_ISLNK(st.st_mode))
            return kIoLinkRefused;
        if (folder ? S_ISDIR(st.st_mode) : S_ISREG(st.st_mode))
            return 0;
        return S_ISDIR(st.st_mode) ? kIoHostBase + EISDIR : folder ? kIoHostBase + ENOTDIR : kIoWrongForm;
    };
    if (const int st = refused(lock.parent_path(), true))
        return st;
    return refused(lock, false);
}

std::set<std::string> &held_locks() {
    return outside_run.locks;
}

// Taking, releasing and the end by a stop signal (on the signal watcher's thread) exclude each
// other: a lock is either not yet made or known as held when the stop releases what is held.
std::mutex &held_locks_mutex() {
    static std::mutex m;
    return m;
}

bool write_all(int fd, const std::string &content) {
    std::size_t done = 0;
    while (done < content.size()) {
        const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// A private file of this process beside the lock, holding the content. 0, or the error number
// (a full disk, a read-only project).
int private_lock_file(const fs::path &lock, const std::string &content, fs::path &tmp) {
    clean_stale_replacements(lock);
    tmp = replacement_name(lock);
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        return errno;
    int err = write_all(fd, content) ? 0 : (errno != 0 ? errno : EIO);
    if (::close(fd) != 0 && err == 0)
        err = errno;
    if (err != 0)
        ::unlink(tmp.c_str());
    return err;
}

// Creates the lock with its whole content in one step: the private file is linked to the lock's
// name, which fails when the name exists. 0, or the error number (EEXIST: held already).
int create_lock(const fs::path &lock, const std::string &content) {
    fs::path tmp;
    if (const int err = private_lock_file(lock, content, tmp))
        return err;
    int err = ::link(tmp.c_str(), lock.c_str()) == 0 ? 0 : errno;
    ::unlink(tmp.c_str());
    if (err == EPERM || err == EOPNOTSUPP || err == ENOSYS) {
        // No hard links on this file system: an exclusive create, the content written after it.
        const int fd = ::open(lock.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd < 0)
            return errno;
        err = write_all(fd, content) ? 0 : (errno != 0 ? errno : EIO);
        if (::close(fd) != 0 && err == 0)
            err = errno;
        if (err != 0)
            ::unlink(lock.c_str());
    }
    return err;
}

// Serialises the take-over of locks in one lock folder.
class LockGuard : public LockFile {
public:
    explicit LockGuard(const fs::path &folder) : LockFile(folder / ".guard") {}
};

std::string current_user() {
    Text<50> n;
    get_name(n);
    return std::string(n.view().substr(0, plat::len_trim(n.view())));
}

std::string &damaged_lock_seen() {
    return outside_run.lock_damaged;
}

// Takes the lock file for this process; the caller holds held_locks_mutex, so that a stop signal
// finds the lock either not made yet or made and counted as held. LABEL names the lock in the lines
// of the run log (and of the chain log when CHAIN_LOGGED). 0 taken (or this process's own already), 1 another
// run holds it or a damaged lock stands there, 2 no lock can be kept there (last_lock_error says why).
int take_lock(const fs::path &lock, const std::string &who, const std::string &label, bool chain_logged) {
    const auto log = [chain_logged](const std::string &line) {
        if (chain_logged)
            chain_log(line);
        else
            run_log(line);
    };
    std::error_code ec;
    fs::create_directories(lock.parent_path(), ec);
    damaged_lock_seen().clear();
    last_lock_error() = lock_place_refused(lock);
    if (last_lock_error() != 0)
        return 2;
    const std::string content = who + "\n" + host_name() + "\n" + std::to_string(::getpid()) + "\n" +
                                std::to_string(std::time(nullptr)) + "\n";
    int err = create_lock(lock, content);
    if (err == EEXIST) {
        // Every take-over is done under a guard and after a second look at the lock, so that two
        // programs cannot both take it, nor one replace or remove the fresh lock of the other.
        LockGuard guard(lock.parent_path());
        if (guard.status() != 0) {
            last_lock_error() = guard.status();
            return 2;
        }
        const std::string owner = lock_owner(lock);
        last_lock_user() = owner;
        if (!fs::exists(lock, ec)) {
            err = create_lock(lock, content); // released meanwhile
        } else if (owner == who && own_process_lock(lock)) {
            // This program's own lock, taken again
            if (const int st = replace_file(lock, content)) {
                last_lock_error() = st;
                return 2;
            }
            err = 0;
        } else if (stale_lock(lock)) {
            log("STALE-LOCK " + label + " " + owner);
            fs::remove(lock, ec);
            err = create_lock(lock, content);
        } else {
            if (damaged_lock(lock))
                damaged_lock_seen() = lock.string();
            return 1;
        }
        if (err == EEXIST)
            return 1;
    }
    if (err != 0) {
        // Not held by anyone: the lock could not be written (full disk, read-only project).
        last_lock_error() = host_error_status(err);
        return 2;
    }
    log("LOCK " + label + " " + who);
    return 0;
}

// Removes the lock file when it names this process.
bool remove_own_lock(const std::string &lock) {
    if (!own_process_lock(lock))
        return false;
    std::error_code ec;
    fs::remove(lock, ec);
    return true;
}

// The position locks this process holds, released; the caller holds held_locks_mutex.
void release_position_locks() {
    for (const std::string &name : held_locks())
        if (remove_own_lock(name))
            chain_log("UNLOCK-END " + fs::path(name).filename().string());
    held_locks().clear();
}

// The lock of the folder the programs run in.
fs::path work_folder_lock() {
    std::error_code ec;
    return fs::current_path(ec) / ".locks" / "arbeitsordner.lck";
}

// The work folder's lock, released when it names this process; the caller holds held_locks_mutex.
// The file says it, not this program's memory: a program that a stop signal ends before it took
// the lock itself may hold it still from the program before the exec.
void release_work_folder_lock() {
    if (remove_own_lock(work_folder_lock()))
        run_log("UNLOCK Arbeitsordner");
}

// The box that names a damaged lock file and how to free what it blocks.
std::string damaged_lock_text(const std::string &lock, const std::string &no_run_there) {
    return "Die Sperrdatei " + lock +
           " ist besch\x84"
           "digt: sie nennt keinen Lauf.\n\rWenn " +
           no_run_there +
           ", die Datei l\x94"
           "schen; dann ist die Sperre aufgehoben.";
}

// The lock names the process that started this one: a batch starter holding the folder for the
// chains it starts one after the other.
bool held_by_starter(const fs::path &lock) {
    const long p = lock_process(lock);
    return p > 1 && p == ::getppid();
}

} // namespace

// ---- boxes ---------------------------------------------------------------------------------

void Error_Message_Openan(std::string_view path, int number) {
    const std::string_view legacy = up_to_null(path);
    std::string text = "Datei kann nicht ge\x94"
                       "ffnet werden:\n\r" +
                       std::string(legacy);
    fs::path host;
    if (map_legacy_path(legacy, host) == 0)
        text += "\n\r(" + host.string() + ")";
    text += "\n\rFehler " + std::to_string(number);
    text += ": " + (number != 0 ? channel_status_text(number) : std::string("Datei nicht vorhanden"));
    message_box(text,
                "Fehler beim \x99"
                "ffnen",
                BoxIcon::Error);
}

void Error_Message(std::string_view text) {
    message_box(up_to_null(text), "Fehler", BoxIcon::Error);
}
void mesbox(std::string_view text) {
    message_box(up_to_null(text), "Bemerkung", BoxIcon::Info);
}

// ---- chaining ------------------------------------------------------------------------------

fs::path find_program(std::string_view name) {
    const auto list = program_list();
    auto it = list.find(program_key(name));
    if (it == list.end())
        return {};
    for (const fs::path &dir : program_folders()) {
        std::error_code ec;
        const auto found = find_in_folder(dir, it->second);
        if (found && ::access(found->c_str(), X_OK) == 0 && fs::is_regular_file(*found, ec))
            return *found;
    }
    return {};
}

// Whether a request can be carried out: a program of the list, installed unless only logged.
bool startable(const std::string &name, const fs::path &found) {
    bool log_mode = false;
    chain_log_file(log_mode);
    if (!found.empty())
        return true;
    return log_mode && program_list().count(program_key(name)) > 0;
}

int Run_Next_Program(std::string_view command) {
    const std::string name = trimmed(command);
    ChainRequest req;
    req.command = name;
    req.program = find_program(name);
    if (!startable(name, req.program)) {
        message_box("Programm nicht gefunden: " + name, "Fehler", BoxIcon::Error);
        chain_slot().reset();
        return 1;
    }
    chain_slot() = req;
    return 0;
}

std::vector<std::string> split_windows_command(std::string_view command_line) {
    std::string s = trimmed(command_line);
    std::vector<std::string> out;
    auto token_end = s.find(' ');
    out.push_back(s.substr(0, token_end));
    std::string rest = token_end == std::string::npos ? "" : s.substr(token_end + 1);
    // Flags first, then the project argument up to " /prj ", the folder up to " /pos ", the file.
    for (;;) {
        while (!rest.empty() && rest.front() == ' ')
            rest.erase(0, 1);
        if (rest.rfind("/p ", 0) == 0 || rest.rfind("/s ", 0) == 0 || rest == "/p" || rest == "/s") {
            out.push_back(rest.substr(0, 2));
            rest.erase(0, std::min<std::size_t>(3, rest.size()));
            continue;
        }
        break;
    }
    const auto prj = (" " + rest).find(" /prj ");
    std::string project = prj == std::string::npos ? rest : (" " + rest).substr(1, prj == 0 ? 0 : prj - 1);
    if (prj == 0)
        project.clear();
    if (!project.empty())
        out.push_back(project);
    if (prj != std::string::npos) {
        std::string tail = (" " + rest).substr(prj + 6);
        const auto pos = tail.find(" /pos ");
        out.push_back("/prj");
        out.push_back(tail.substr(0, pos));
        if (pos != std::string::npos) {
            out.push_back("/pos");
            out.push_back(tail.substr(pos + 6));
        }
    }
    return out;
}

int Run_Next_Windows_Program(std::string_view command_line) {
    ChainRequest req;
    req.windows = true;
    req.command = trimmed(command_line);
    std::vector<std::string> parts = split_windows_command(req.command);
    req.program = find_program(parts.front());
    req.args.assign(parts.begin() + 1, parts.end());
    if (!startable(parts.front(), req.program)) {
        message_box("Programm nicht gefunden: " + parts.front(), "Fehler", BoxIcon::Error);
        chain_slot().reset();
        return 1;
    }
    chain_slot() = req;
    return 0;
}

int Run_MDI_Window(std::string_view) {
    return 0;
}

void SetForeground_VemtraxQXManager() {
    chain_log("PM-FRONT");
}
void Aktualisieren_VemtraxQXManager() {
    chain_log("PM-REFRESH");
}

const std::optional<ChainRequest> &pending_chain() {
    return chain_slot();
}
void clear_pending_chain() {
    chain_slot().reset();
}

bool chain_only_logged() {
    bool log_mode = false;
    chain_log_file(log_mode);
    return log_mode;
}

int finish_program(const ProgramEnd &end) {
    // A stop signal waits until the locks are released or handed on with the process.
    StopSignalsHeld held;
    channels().close_all();
    // Whatever way the program ended, the positions it locked are free again.
    release_held_locks();
    if (!end.reason.empty())
        run_log("ENDE|" + std::to_string(end.exit_code) + "|" + end.reason);
    std::optional<ChainRequest> req = chain_slot();
    chain_slot().reset();
    bool log_mode = false;
    chain_log_file(log_mode);
    // The chain ends here unless its next program takes the work folder on with the process.
    const bool hands_on = req && !log_mode && continues_chain(*req);
    if (!hands_on)
        release_work_folder();
    if (!req)
        return end.exit_code;
    if (log_mode) {
        std::string line = (req->windows ? "WIN " : "RUN ") + req->command;
        chain_log(line);
        return end.exit_code;
    }
    run_log("EXEC|" + req->program.string());
    std::vector<std::string> args;
    args.push_back(req->program.string());
    args.insert(args.end(), req->args.begin(), req->args.end());
    std::vector<char *> argv;
    for (std::string &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    tell_next_program(end);
    std::fflush(nullptr);
    if (!hands_on)
        held.let_through();
    ::execv(req->program.c_str(), argv.data());
    release_work_folder();
    // The next program could not be started: say so instead of ending as if it ran.
    message_box("Programm kann nicht gestartet werden: " + req->command + " (" + std::strerror(errno) + ")",
                "Fehler", BoxIcon::Error);
    return end.exit_code != 0 ? end.exit_code : 3;
}

int run_program(const std::function<void()> &body) {
    return finish_program(program_end_of(body));
}

ProgramEnd program_end_of(const std::function<void()> &body,
                          const std::function<void(const std::string &message)> &after_fault) {
    std::string fault;
    try {
        fault = run_guarded(body);
    } catch (const ProgramEnd &end) {
        return end;
    }
    if (fault.empty())
        return ProgramEnd(0, "");
    std::string next;
    if (after_fault) {
        try {
            after_fault(fault);
        } catch (const ProgramEnd &end) {
            next = end.next_program;
        } catch (...) {
            // the fault is told already; nothing follows a hand-on that failed as well
            clear_pending_chain();
        }
    }
    return ProgramEnd(kExitFault, next, fault);
}

// ---- position locks ------------------------------------------------------------------------

void IsPositionLocked(int number, int &locked, std::string_view project_folder) {
    locked = 0;
    fs::path lock;
    if (lock_path(number, project_folder, lock) != 0)
        return;
    last_lock_error() = 0;
    damaged_lock_seen().clear();
    if (const int wrong = lock_place_refused(lock)) {
        last_lock_error() = wrong;
        locked = 2;
        return;
    }
    std::error_code ec;
    if (!fs::exists(lock, ec))
        return;
    last_lock_user() = lock_owner(lock);
    // another live program of the same user holds it as firmly as another user would
    locked = (last_lock_user() == current_user() && own_process_lock(lock)) || stale_lock(lock) ? 0 : 1;
    if (locked == 1 && damaged_lock(lock))
        damaged_lock_seen() = lock.string();
}

int LockPosition(int number, std::string_view user, std::string_view project_folder) {
    fs::path lock;
    if (lock_path(number, project_folder, lock) != 0)
        return 1;
    const std::lock_guard<std::mutex> hold(held_locks_mutex());
    const int taken = take_lock(lock, trimmed(user), std::to_string(number), true);
    if (taken == 0)
        held_locks().insert(lock.string());
    return taken;
}

void UnLockPosition(int number, std::string_view project_folder) {
    fs::path lock;
    if (lock_path(number, project_folder, lock) != 0)
        return;
    const std::lock_guard<std::mutex> hold(held_locks_mutex());
    std::error_code ec;
    if (fs::exists(lock, ec) && lock_owner(lock) == current_user()) {
        fs::remove(lock, ec);
        held_locks().erase(lock.string());
        chain_log("UNLOCK " + std::to_string(number));
    }
}

void release_held_locks() {
    const std::lock_guard<std::mutex> hold(held_locks_mutex());
    release_position_locks();
}

void end_by_stop_signal(int signal, std::string_view program) {
    // Kept until the process is gone: no lock can be taken between the release and the end.
    held_locks_mutex().lock();
    release_position_locks();
    release_work_folder_lock();
    run_log("ENDE|" + std::to_string(128 + signal) + "|" + std::string(program) + " beendet durch " +
            signal_name(signal));
    std::_Exit(128 + signal);
}

void Message_LockPosition() {
    if (last_lock_error() != 0) {
        message_box("Die Position kann nicht gesperrt werden: " + channel_status_text(last_lock_error()) +
                        ".",
                    "Fehler", BoxIcon::Error);
        return;
    }
    if (!damaged_lock_seen().empty()) {
        message_box(damaged_lock_text(damaged_lock_seen(), "kein Programm die Position bearbeitet"),
                    "Bemerkung", BoxIcon::Warning);
        return;
    }
    if (!last_lock_user().empty() && last_lock_user() == current_user()) {
        message_box("Die Position wird bereits bearbeitet.", "Bemerkung", BoxIcon::Warning);
        return;
    }
    const std::string who =
        last_lock_user().empty() ? std::string("einem anderen Benutzer") : last_lock_user();
    message_box("Die Position wird von " + who + " bearbeitet.", "Bemerkung", BoxIcon::Warning);
}

// ---- the work folder -----------------------------------------------------------------------

int hold_work_folder() {
    const std::lock_guard<std::mutex> hold(held_locks_mutex());
    const fs::path lock = work_folder_lock();
    // Where nothing can be written, no two runs can mix; the run meets the refusal at its first file.
    if (::access(lock.parent_path().parent_path().c_str(), W_OK) != 0 || held_by_starter(lock))
        return 0;
    return take_lock(lock, current_user(), "Arbeitsordner", false);
}

std::string work_folder_refusal(int held) {
    if (held == 2)
        return "Der Arbeitsordner kann nicht gesperrt werden: " + channel_status_text(last_lock_error()) +
               ".";
    if (!damaged_lock_seen().empty())
        return damaged_lock_text(damaged_lock_seen(), "kein Programm im Arbeitsordner l\x84uft");
    return "Der Arbeitsordner wird von einem anderen Lauf benutzt\n\r(" +
           work_folder_lock().parent_path().parent_path().string() + ")";
}

void hold_work_folder_or_end() {
    const int held = hold_work_folder();
    if (held == 0)
        return;
    const std::string text = work_folder_refusal(held);
    message_box(text, "Bemerkung", held == 2 ? BoxIcon::Error : BoxIcon::Warning);
    throw ProgramEnd(held == 2 ? kExitWorkFolderNotKept : kExitWorkFolderBusy, "", text);
}

void release_work_folder() {
    const std::lock_guard<std::mutex> hold(held_locks_mutex());
    release_work_folder_lock();
}

// ---- user, files, project ------------------------------------------------------------------

void get_name(Text<50> &name) {
    std::string n;
    if (const char *env = std::getenv("VEMTRAX_USER"); env && *env)
        n = env;
    if (n.empty())
        n = suite_config().value("user", "name");
    if (n.empty()) {
        if (const passwd *pw = ::getpwuid(::geteuid()); pw && pw->pw_name)
            n = pw->pw_name;
    }
    name = n;
}

namespace {

// The target is the copy already: a plain writable file of its own with the source's bytes and
// modification time. Copying again would change nothing but its inode.
bool holds_the_copy(const fs::path &src, const fs::path &dst, const std::string &bytes) {
    struct stat s {
    }, d{};
    if (::stat(src.c_str(), &s) != 0 || ::lstat(dst.c_str(), &d) != 0 || !S_ISREG(d.st_mode) ||
        d.st_nlink != 1 || (d.st_mode & S_IWUSR) == 0 || d.st_size != static_cast<off_t>(bytes.size()) ||
        d.st_mtim.tv_sec != s.st_mtim.tv_sec || d.st_mtim.tv_nsec != s.st_mtim.tv_nsec)
        return false;
    std::string held;
    return slurp(dst, held) == 0 && held == bytes;
}

} // namespace

void copyf(std::string_view source, std::string_view target, int &result) {
    fs::path src, dst;
    if (map_legacy_path(up_to_null(source), src) != 0 || map_legacy_path(up_to_null(target), dst) != 0) {
        result = kIoPathRefused;
        return;
    }
    // a data file that is a link (planted in a shared folder) is not copied: it could hand any
    // file of the machine into the work copy
    struct stat lst {};
    if (::lstat(src.c_str(), &lst) == 0 && S_ISLNK(lst.st_mode)) {
        result = kIoLinkRefused;
        return;
    }
    std::string bytes;
    if ((result = slurp(src, bytes)) != 0)
        return;
    if (holds_the_copy(src, dst, bytes))
        return;
    // A write-protected or linked target stays as it is (the replacement refuses it).
    Replacement out;
    if ((result = out.begin(dst)) != 0)
        return;
    out.write(bytes);
    // the copy keeps the source's modification time, set after the last byte is out; a flush that
    // fails (a full disk) keeps the old target
    struct stat st {};
    if (std::fflush(out.stream()) != 0)
        out.mark_failed(host_error_status(errno));
    else if (::stat(src.c_str(), &st) == 0) {
        const timespec times[2] = {st.st_atim, st.st_mtim};
        ::futimens(fileno(out.stream()), times);
    }
    result = out.commit();
}

void modify_date(std::string_view path, Text<25> &date) {
    fs::path host;
    struct stat st {};
    if (map_legacy_path(up_to_null(path), host) != 0 || ::stat(host.c_str(), &st) != 0) {
        date = "00/00/0000";
        return;
    }
    std::tm tm{};
    ::localtime_r(&st.st_mtime, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%d/%m/%Y %H:%M:%S", &tm);
    date = buf;
}

int Is_Projekt_Schreibgeschuzt(std::string_view path) {
    std::string legacy = trimmed(path);
    if (!legacy.empty() && legacy.back() != '\\') {
        const auto cut = legacy.rfind('\\');
        legacy = cut == std::string::npos ? std::string() : legacy.substr(0, cut + 1);
    }
    fs::path host;
    if (legacy.empty() || map_legacy_path(legacy, host) != 0)
        return 1;
    return ::access(host.c_str(), W_OK) == 0 ? 0 : 1;
}

void punkt_line(char &c) {
    c = '.';
}

} // namespace plat
