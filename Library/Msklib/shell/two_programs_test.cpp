// Two programs on one project at once, as two processes: each keeps writing its own rows of the
// position list and asking for the same position. No row written is lost, and the position is never
// held by both.
#include "Library/Msklib/shell/datu.h"

#include "Library/Msklib/testing/shell_testing.h"
#include "incl/commal.h"
#include "incl/plann.h"
#include "platform/outside/tessal.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace msk;

namespace {

constexpr int kRows = 12, kRounds = 40;

class TwoPrograms : public msk::test::ShellTree {
protected:
    void SetUp() override {
        ShellTree::SetUp();
        std::string list;
        for (int r = 1; r <= kRows; ++r) {
            std::string row(400, ' ');
            row.replace(0, 20, std::string(20, '0'));
            row.replace(345, 16, std::string(16, 'x'));
            list += row;
        }
        spit(project() / "plann", list);
    }

    // The body of program k (1 or 2): rows k, k + 2, ... of the list, and position 7 under its own
    // user. Exit code 0, or what went wrong.
    int program(int k) {
        const std::string user = k == 1 ? "anna" : "berta";
        ::setenv("VEMTRAX_USER", user.c_str(), 1); // each program runs for its own user
        const std::string holder = (root_ / "holder").string();
        int held = 0;
        for (int i = 0; i < kRounds; ++i) {
            plannf();
            if (Plnlad(1) != 0)
                return 10;
            plat::Text<20> kinds("10000000000000000000");
            plat::Arr<std::int16_t, 15> pint;
            plat::Arr<float, 15> preal;
            plat::Text<50> f1, f2;
            plat::Text<34> t34;
            const int row = k + 2 * (i % (kRows / 2));
            Plwr(row, 2, kinds, pint, preal, f1, f2, t34,
                 plat::Text<16>("P" + std::to_string(k) + "-" + std::to_string(i)), plat::Text<5>("Q.065"));
            if (Plnfre(1) != 0)
                return 11;

            if (plat::LockPosition(7, user, "D:\\VEMTRAX\\W12\\D1\\") == 0) {
                // Only the holder of the lock may create this file.
                const int fd = ::open(holder.c_str(), O_CREAT | O_EXCL | O_WRONLY, 0600);
                if (fd < 0)
                    return 12;
                ::usleep(2000);
                ::close(fd);
                ::unlink(holder.c_str());
                plat::UnLockPosition(7, "D:\\VEMTRAX\\W12\\D1\\");
                ++held;
            }
        }
        return held > 0 ? 0 : 13;
    }
};

} // namespace

TEST_F(TwoPrograms, NoListUpdateLostAndNoPositionHeldTwice) {
    plat::set_box_echo(false);
    pid_t pids[2];
    for (int k = 1; k <= 2; ++k) {
        pids[k - 1] = ::fork();
        ASSERT_GE(pids[k - 1], 0);
        if (pids[k - 1] == 0)
            ::_exit(program(k));
    }
    for (int k = 1; k <= 2; ++k) {
        int status = 0;
        ASSERT_EQ(::waitpid(pids[k - 1], &status, 0), pids[k - 1]);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "program " << k;
    }
    // Each row holds the last name its program wrote: round i wrote row k + 2 (i mod 6).
    const std::string list = slurp(project() / "plann");
    ASSERT_EQ(list.size(), 400u * kRows);
    for (int k = 1; k <= 2; ++k)
        for (int j = 0; j < kRows / 2; ++j) {
            int last = j;
            while (last + kRows / 2 < kRounds)
                last += kRows / 2;
            const int row = k + 2 * j;
            const std::string expected = "P" + std::to_string(k) + "-" + std::to_string(last);
            EXPECT_EQ(std::string(plat::trim(list.substr((row - 1) * 400 + 345, 16))), expected)
                << "row " << row;
        }
}
