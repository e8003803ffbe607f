// Test support for the file primitives: running a piece of code in a child process whose files may
// not grow beyond a limit, which stands in for a full disk without needing root or a small file
// system, and running writers in several processes at once.
#pragma once

#include "platform/runtime/folder_names.h"
#include "platform/runtime/replace_file.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace plat::testing {

// Read calls this process has made so far (-1 where the count is not kept): a file kept in memory
// is not read again.
inline long read_calls() {
    const std::string io = slurp("/proc/self/io").value_or("");
    const auto at = io.find("syscr:");
    return at == std::string::npos ? -1 : std::stol(io.substr(at + 6));
}

// Waits until the coarse clock has passed the last change of entry (a file or a folder), so that
// what is read of it now may be kept; a test can then show that a later change is still seen.
inline void wait_until_settled(const std::filesystem::path &entry) {
    for (int i = 0; i < 3000; ++i) {
        auto stamp = folder_stamp(entry);
        if (!stamp)
            stamp = file_stamp(entry);
        if (!stamp || stamp_settled(*stamp, change_clock()))
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Runs body in a forked child in which no file may grow beyond limit bytes (a write past it fails
// with EFBIG, as on a full disk). Returns the child's exit status: body's return value, or 99
// when the child ended otherwise.
template <class Body> int with_file_limit(long limit, Body body) {
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit lim{static_cast<rlim_t>(limit), static_cast<rlim_t>(limit)};
        ::setrlimit(RLIMIT_FSIZE, &lim);
        std::_Exit(body());
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return 99;
    return WEXITSTATUS(status);
}

// Runs body(k) for k = 0 .. n-1 in n child processes at once; returns how many did not end with
// status 0 (body returns true for success).
template <class Body> int in_child_processes(int n, Body body) {
    std::fflush(nullptr);
    std::vector<pid_t> kids;
    for (int k = 0; k < n; ++k) {
        const pid_t pid = ::fork();
        if (pid == 0)
            std::_Exit(body(k) ? 0 : 1);
        kids.push_back(pid);
    }
    int failed = 0;
    for (pid_t pid : kids) {
        int status = 0;
        failed +=
            pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0;
    }
    return failed;
}

} // namespace plat::testing
