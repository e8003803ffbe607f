// Test support for the file primitives: a temporary folder per test, and running a piece of code
// in a child process whose files may not grow beyond a limit, which stands in for a full disk
// without needing root or a small file system.
#pragma once

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace plat::testing {

// A fresh folder for the running test, removed at its end.
class TempFolder {
public:
    TempFolder() {
        const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = std::filesystem::temp_directory_path() /
                ("suite_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder &) = delete;
    TempFolder &operator=(const TempFolder &) = delete;
    const std::filesystem::path &path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / std::string(name); }

private:
    std::filesystem::path path_;
};

inline void spit(const std::filesystem::path &p, std::string_view bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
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
        failed += pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0;
    }
    return failed;
}

} // namespace plat::testing
