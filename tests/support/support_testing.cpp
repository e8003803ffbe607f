// The shared test support: temporary trees, whole-file access and the box recorder.
#include "tests/support/support_testing.h"

#include "platform/runtime/replace_file.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sstream>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

// Gives tests throwaway folders, whole-file reads and writes, child processes and a catcher for
// message boxes. Waiting for a program is layered on starting one, so both ways share the same
// rebuilt environment and set-up. The classes take a resource in the constructor and release it in
// the destructor, so a test cleans up by leaving scope, even when a failed assertion returns
// early.
extern char **environ;

namespace suite::testing {

namespace fs = std::filesystem;

std::filesystem::path source_file(const std::filesystem::path &relative) {
    const char *tree = std::getenv("SUITE_SOURCE_DIR");
    return std::filesystem::path(tree ? tree : SUITE_SOURCE_ROOT) / relative;
}

std::string slurp(const fs::path &file) {
    return plat::slurp(file).value_or(std::string());
}

std::vector<std::string> lines_of(const std::string &bytes) {
    std::vector<std::string> out;
    std::istringstream in(bytes);
    // A final line end adds no empty line: "a\r\nb\n" gives "a" and "b", while "a\n\n" gives "a"
    // and "".
    for (std::string l; std::getline(in, l);) {
        if (!l.empty() && l.back() == '\r')
            l.pop_back();
        out.push_back(l);
    }
    return out;
}

void spit(const fs::path &file, std::string_view bytes) {
    if (file.has_parent_path())
        fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Non-blocking, so that take() stops at an empty queue instead of waiting for the next open.
OpenCounter::OpenCounter(const fs::path &file) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (fd_ >= 0)
        watch_ = inotify_add_watch(fd_, file.c_str(), IN_OPEN);
}

OpenCounter::~OpenCounter() {
    if (fd_ >= 0)
        close(fd_);
}

int OpenCounter::take() {
    int opens = 0;
    alignas(inotify_event) char events[4096];
    // Events vary in length: a name of len bytes may follow the header, so each step adds both.
    // Reading repeats until the queue is drained.
    for (ssize_t got; fd_ >= 0 && (got = read(fd_, events, sizeof events)) > 0;)
        for (char *p = events; p < events + got;
             p += sizeof(inotify_event) + reinterpret_cast<inotify_event *>(p)->len)
            opens += (reinterpret_cast<inotify_event *>(p)->mask & IN_OPEN) != 0;
    return opens;
}

LiveProcess::LiveProcess() {
    int fds[2];
    if (::pipe(fds) != 0)
        return;
    pid_ = ::fork();
    // The child must drop its own copy of the write end, or its read would never see end of file.
    if (pid_ == 0) {
        ::close(fds[1]);
        char c;
        while (::read(fds[0], &c, 1) > 0) {
        }
        ::_exit(0);
    }
    ::close(fds[0]);
    keep_ = fds[1];
}

LiveProcess::~LiveProcess() {
    // Closing the write end is what ends the child, so it comes before the wait; the other order
    // would hang.
    if (keep_ >= 0)
        ::close(keep_);
    if (pid_ > 0)
        ::waitpid(pid_, nullptr, 0);
}

// Reaping the child matters: an unreaped one would still hold its process number.
pid_t ended_process() {
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(0);
    ::waitpid(pid, nullptr, 0);
    return pid;
}

pid_t start_program(const fs::path &exe, const fs::path &config, const fs::path &work,
                    const std::vector<std::string> &extra, const fs::path &err_file,
                    const std::vector<std::string> &args) {
    std::vector<std::string> envs;
    for (char **e = environ; *e; ++e)
        if (std::string_view v(*e); v.rfind("VEMTRAX_", 0) != 0 && v.rfind("PROBE_", 0) != 0)
            envs.emplace_back(v);
    envs.push_back("VEMTRAX_CONFIG=" + config.string());
    envs.push_back("VEMTRAX_USER=anna");
    envs.insert(envs.end(), extra.begin(), extra.end());
    // Pointers into envs are taken only once it is complete, since growth could move the strings.
    std::vector<char *> envp;
    for (auto &e : envs)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    // Strings and arrays are built before the fork, leaving the child only plain system calls.
    std::string program = exe.string();
    const std::string folder = work.string(), errors = err_file.string();
    std::vector<std::string> words = args;
    std::vector<char *> argv{program.data()};
    for (auto &w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The folder changes first, so a relative errors or program path is resolved against it.
        if (::chdir(folder.c_str()) != 0)
            ::_exit(127);
        if (!errors.empty()) {
            const int fd = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd < 0 || ::dup2(fd, 2) < 0)
                ::_exit(127);
        }
        ::execve(program.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
    return pid;
}

int run_program(const fs::path &exe, const fs::path &config, const fs::path &work,
                const std::vector<std::string> &extra, const fs::path &err_file,
                const std::vector<std::string> &args) {
    const pid_t pid = start_program(exe, config, work, extra, err_file, args);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Exit statuses stay at 0 or above and signals fall below -1: signal 9 gives -10.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1 - WTERMSIG(status);
}

namespace {

// The running test's name, or a counter outside a test (a bench built in a test's constructor).
std::string case_name() {
    static std::atomic<int> count{0};
    std::string name = "n" + std::to_string(++count);
    if (const ::testing::TestInfo *info = ::testing::UnitTest::GetInstance()->current_test_info())
        name += std::string("_") + info->test_suite_name() + "_" + info->name();
    // Parameterized test names contain slashes, which would otherwise nest folders.
    for (char &c : name)
        if (c == '/')
            c = '_';
    return name;
}

} // namespace

TempTree::TempTree(std::string_view prefix)
    : root_(fs::temp_directory_path() /
            (std::string(prefix) + "_" + std::to_string(::getpid()) + "_" + case_name())) {
    fs::remove_all(root_);
    fs::create_directories(root_);
}

TempTree::~TempTree() {
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(root_, ec);
}

BoxRecorder::BoxRecorder() : previous_(plat::set_box_presenter(this)) {}

BoxRecorder::~BoxRecorder() {
    // Nested recorders must end in reverse order, so that each puts back the one it replaced.
    plat::set_box_presenter(previous_);
}

plat::BoxAnswer BoxRecorder::show_box(const plat::BoxRequest &box) {
    boxes.push_back(box);
    return box.headless_answer;
}

} // namespace suite::testing
