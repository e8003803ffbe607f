// A real program in an SDL window that waits for input and ignores every key ends in order on
// SIGTERM and on SIGINT (Ctrl-C): its status is 128 + the signal, its channel is closed with what it
// wrote and its position lock is released.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string slurp(const fs::path &p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(StopSignal, WaitingWindowProgramEndsInOrder) {
    for (int sig : {SIGTERM, SIGINT}) {
        const fs::path dir = fs::temp_directory_path() /
                             ("stop_signal_" + std::to_string(::getpid()) + "_" + std::to_string(sig));
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(dir / "vemtrax.cfg") << "[drives]\nC=" << dir.string() << "\n";
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::setenv("VEMTRAX_CONFIG", (dir / "vemtrax.cfg").c_str(), 1);
            ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
            ::execl(STOP_PROBE, STOP_PROBE, dir.c_str(), static_cast<char *>(nullptr));
            ::_exit(121);
        }
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!fs::exists(dir / "ready") && std::chrono::steady_clock::now() < give_up)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ASSERT_TRUE(fs::exists(dir / "ready")) << "the probe did not start";
        EXPECT_TRUE(fs::exists(dir / ".locks" / "pos0001.lck"));
        ::kill(pid, sig);
        int status = 0;
        pid_t done = 0;
        while ((done = ::waitpid(pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < give_up)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (done == 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            FAIL() << "the probe did not end on signal " << sig;
        }
        ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 128 + sig);
        EXPECT_EQ(slurp(dir / "channel.txt"), "geschrieben vor dem Signal\r\n");
        EXPECT_FALSE(fs::exists(dir / ".locks" / "pos0001.lck"));
        fs::remove_all(dir);
    }
}

} // namespace
