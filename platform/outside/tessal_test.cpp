// Tests of the service-library stand-in: command lines split without a shell, only programs of the
// suite started, position locks that a caller never trips over itself, and file copies.
#include "platform/outside/tessal.h"

#include "platform/outside/outside_run.h"

#include "platform/runtime/channel.h"
#include "platform/runtime/file_testing.h"

#include "platform/runtime/host_path.h"
#include "platform/runtime/message.h"
#include "platform/runtime/program_end.h"
#include "tests/support/support_testing.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using namespace plat;

namespace {

class TessalTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(root_ / "c" / "VEMTRAX" / "W1" / "D1");
        fs::create_directories(root_ / "bin");
        for (const char *p : {"ruvo4", "STAPEL", "brixt32", "qxman", "evil"}) {
            std::ofstream(root_ / "bin" / p) << "#!/bin/sh\n";
            ::chmod((root_ / "bin" / p).c_str(), 0755);
        }
        const std::string cfg = "[drives]\nC=" + (root_ / "c").string() +
                                "\n[programs]\ndir=" + (root_ / "keine").string() + ":" +
                                (root_ / "bin").string() +
                                "\n[chain]\nmode=log\nlog=" + (root_ / "chain.log").string() + "\n";
        set_suite_config(parse_suite_config(cfg));
        ::setenv("VEMTRAX_USER", "anna", 1);
        set_box_echo(false);
        reset_outside_run();
    }
    void TearDown() override {
        ::unsetenv("VEMTRAX_USER");
        set_box_echo(true);
        set_suite_config({});
        reset_outside_run();
    }
    static std::string slurp(const fs::path &p) { return suite::testing::slurp(p); }
    suite::testing::TempTree tree_{"tessal"};
    const fs::path &root_ = tree_.root();
};

} // namespace

TEST(SplitCommand, EditorAndProjectManagerCommandLines) {
    using V = std::vector<std::string>;
    struct Row {
        const char *line;
        V parts;
    };
    const Row rows[] = {
        {"Brixt32.exe /p /s P /prj C:\\Name /pos X",
         {"Brixt32.exe", "/p", "/s", "P", "/prj", "C:\\Name", "/pos", "X"}},
        {"Brixt32.exe /s Mein Projekt /prj C:\\A B /pos Pos 1 /p",
         {"Brixt32.exe", "/s", "Mein Projekt", "/prj", "C:\\A B", "/pos", "Pos 1 /p"}},
        {"Brixt32.exe /p /prj C:\\N /pos X", {"Brixt32.exe", "/p", "/prj", "C:\\N", "/pos", "X"}},
        {"QXMAN.EXE /s P", {"QXMAN.EXE", "/s", "P"}},
        {"Brixt32.exe /s P; rm -rf / /prj c:\\vemtrax /pos druck.lst",
         {"Brixt32.exe", "/s", "P; rm -rf /", "/prj", "c:\\vemtrax", "/pos", "druck.lst"}},
    };
    for (const Row &r : rows)
        EXPECT_EQ(split_windows_command(r.line), r.parts) << r.line;
}

TEST_F(TessalTest, OnlyProgramsOfTheSuiteAreStarted) {
    EXPECT_EQ(find_program("RUVO4.EXE"), root_ / "bin" / "ruvo4");
    EXPECT_EQ(find_program("stapel"), root_ / "bin" / "STAPEL");
    EXPECT_TRUE(find_program("evil").empty());
    EXPECT_TRUE(find_program("../bin/ruvo4").empty());
    EXPECT_TRUE(find_program("RUVOA.EXE").empty()); // in the list, not installed

    EXPECT_EQ(Run_Next_Program(std::string("RUVO4.EXE\0junk", 14)), 0);
    ASSERT_TRUE(pending_chain());
    EXPECT_EQ(pending_chain()->command, "RUVO4.EXE");
    EXPECT_EQ(finish_program(ProgramEnd(0, "RUVO4.EXE")), 0);
    EXPECT_FALSE(pending_chain());

    EXPECT_EQ(Run_Next_Program("/bin/sh"), 1);
    EXPECT_FALSE(pending_chain());
    EXPECT_EQ(Run_Next_Windows_Program("Brixt32.exe /p /s P /prj C:\\N /pos X"), 0);
    EXPECT_EQ(pending_chain()->args,
              (std::vector<std::string>{"/p", "/s", "P", "/prj", "C:\\N", "/pos", "X"}));
    SetForeground_VemtraxQXManager();
    EXPECT_EQ(run_program([] { throw ProgramEnd(0, "AUSG"); }), 0);
    EXPECT_EQ(slurp(root_ / "chain.log"),
              "RUN RUVO4.EXE\nPM-FRONT\nWIN Brixt32.exe /p /s P /prj C:\\N /pos X\n");
}

TEST_F(TessalTest, LocksOfOtherUsersOnly) {
    const std::string folder = std::string("C:\\VEMTRAX\\W1\\D1\\") + '\0';
    int locked = 7;
    IsPositionLocked(3, locked, folder);
    EXPECT_EQ(locked, 0);
    EXPECT_EQ(LockPosition(3, "anna", folder), 0);
    EXPECT_EQ(LockPosition(3, "anna", folder), 0); // again: the own lock
    IsPositionLocked(3, locked, folder);
    EXPECT_EQ(locked, 0);
    const fs::path lock = root_ / "c" / "VEMTRAX" / "W1" / "D1" / ".locks" / "pos0003.lck";
    const std::string content = slurp(lock);
    EXPECT_EQ(content.substr(0, 5), "anna\n");
    EXPECT_NE(content.find("\n" + std::to_string(::getpid()) + "\n"), std::string::npos);

    ::setenv("VEMTRAX_USER", "bernd", 1);
    IsPositionLocked(3, locked, folder);
    EXPECT_EQ(locked, 1);
    EXPECT_EQ(LockPosition(3, "bernd", folder), 1);
    UnLockPosition(3, folder); // not his lock
    EXPECT_TRUE(fs::exists(lock));
    ::setenv("VEMTRAX_USER", "anna", 1);
    UnLockPosition(3, folder);
    EXPECT_FALSE(fs::exists(lock));

    // a lock of a finished process of this host is stale; one of another host is not
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    std::ofstream(lock) << "bernd\n" << host << "\n" << child << "\n0\n";
    IsPositionLocked(3, locked, folder);
    EXPECT_EQ(locked, 0);
    EXPECT_EQ(LockPosition(3, "anna", folder), 0);
    EXPECT_EQ(slurp(lock).substr(0, 5), "anna\n");
    std::ofstream(lock) << "bernd\nanderswo\n" << child << "\n0\n";
    IsPositionLocked(3, locked, folder);
    EXPECT_EQ(locked, 1);
    // a damaged lock of this host (no process number that can be read) holds the position
    for (const char *pid : {"99999999999999999999999", "-1", "", "12x"}) {
        std::ofstream(lock) << "bernd\n" << host << "\n" << pid << "\n0\n";
        IsPositionLocked(3, locked, folder);
        EXPECT_EQ(locked, 1) << pid;
        EXPECT_EQ(LockPosition(3, "anna", folder), 1) << pid;
    }
}

TEST_F(TessalTest, CopyKeepsTheTimeAndDatesHaveSlashes) {
    const fs::path src = root_ / "c" / "VEMTRAX" / "W1" / "D1" / "DAT0001.001";
    std::ofstream(src) << "inhalt\n";
    fs::last_write_time(src, fs::last_write_time(src) - std::chrono::hours(48));
    int result = -1;
    copyf("C:\\vemtrax\\w1\\d1\\dat0001.001", "C:\\VEMTRAX\\W1\\D1\\ARB1", result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(slurp(root_ / "c" / "VEMTRAX" / "W1" / "D1" / "ARB1"), "inhalt\n");
    EXPECT_EQ(fs::last_write_time(root_ / "c" / "VEMTRAX" / "W1" / "D1" / "ARB1"), fs::last_write_time(src));
    copyf("C:\\VEMTRAX\\W1\\D1\\fehlt", "C:\\VEMTRAX\\W1\\D1\\ARB2", result);
    EXPECT_NE(result, 0);
    EXPECT_FALSE(fs::exists(root_ / "c" / "VEMTRAX" / "W1" / "D1" / "ARB2"));
    // a write-protected target is not replaced (the copy back onto a protected position file)
    std::ofstream(root_ / "c" / "VEMTRAX" / "W1" / "D1" / "ARB3") << "geschuetzt\n";
    fs::permissions(root_ / "c" / "VEMTRAX" / "W1" / "D1" / "ARB3",
                    fs::perms::owner_read | fs::perms::group_read);
    copyf("C:\\VEMTRAX\\W1\\D1\\ARB1", "C:\\VEMTRAX\\W1\\D1\\ARB3", result);
    EXPECT_NE(result, 0);
    EXPECT_EQ(slurp(root_ / "c" / "VEMTRAX" / "W1" / "D1" / "ARB3"), "geschuetzt\n");
    // planted links: a linked source is not copied, a linked target not written through
    const fs::path d1 = root_ / "c" / "VEMTRAX" / "W1" / "D1";
    std::ofstream(root_ / "geheim") << "geheim\n";
    fs::create_symlink(root_ / "geheim", d1 / "dat0002.001");
    copyf("C:\\VEMTRAX\\W1\\D1\\dat0002.001", "C:\\VEMTRAX\\W1\\D1\\ARB4", result);
    EXPECT_EQ(result, kIoLinkRefused);
    EXPECT_FALSE(fs::exists(d1 / "ARB4"));
    fs::create_symlink(root_ / "geheim", d1 / "ARB5");
    copyf("C:\\VEMTRAX\\W1\\D1\\ARB1", "C:\\VEMTRAX\\W1\\D1\\ARB5", result);
    EXPECT_EQ(result, kIoLinkRefused);
    EXPECT_EQ(slurp(root_ / "geheim"), "geheim\n");
    Text<25> date;
    modify_date("C:\\VEMTRAX\\W1\\D1\\ARB1", date);
    EXPECT_EQ(date.at(3), '/');
    EXPECT_EQ(date.at(6), '/');
    modify_date("C:\\fehlt", date);
    EXPECT_EQ(date, "00/00/0000");
    EXPECT_EQ(Is_Projekt_Schreibgeschuzt("C:\\VEMTRAX\\W1\\D1\\plann"), 0);
}

// A target that is the copy already (bytes and time of the source) is left as it is; one that
// differs in its bytes or its time is copied again.
TEST_F(TessalTest, ACopyOntoItsOwnCopyLeavesTheTargetAsItIs) {
    const fs::path d1 = root_ / "c" / "VEMTRAX" / "W1" / "D1";
    std::ofstream(d1 / "dat0001.001") << "inhalt\n";
    fs::last_write_time(d1 / "dat0001.001", fs::last_write_time(d1 / "dat0001.001") - std::chrono::hours(2));
    const auto copy = [] {
        int result = -1;
        copyf("C:\\VEMTRAX\\W1\\D1\\dat0001.001", "C:\\VEMTRAX\\W1\\D1\\ARB1", result);
        return result;
    };
    const auto inode = [&] {
        struct stat st {};
        return ::stat((d1 / "ARB1").c_str(), &st) == 0 ? st.st_ino : 0;
    };
    ASSERT_EQ(copy(), 0);
    const auto first = inode();
    ASSERT_EQ(copy(), 0);
    EXPECT_EQ(inode(), first);
    // same size and time, other bytes
    std::ofstream(d1 / "ARB1") << "anders\n";
    fs::last_write_time(d1 / "ARB1", fs::last_write_time(d1 / "dat0001.001"));
    ASSERT_EQ(copy(), 0);
    EXPECT_EQ(slurp(d1 / "ARB1"), "inhalt\n");
    // same bytes, other time: copied, and the time is the source's again
    fs::last_write_time(d1 / "ARB1", fs::last_write_time(d1 / "dat0001.001") + std::chrono::hours(1));
    ASSERT_EQ(copy(), 0);
    EXPECT_EQ(fs::last_write_time(d1 / "ARB1"), fs::last_write_time(d1 / "dat0001.001"));
}

// A copy smaller than the stream's buffer reaches the disk only at the flush: on a full disk the
// old target stays and the copy says it failed.
TEST_F(TessalTest, ACopyOnAFullDiskKeepsTheOldTarget) {
    const fs::path d1 = root_ / "c" / "VEMTRAX" / "W1" / "D1";
    std::ofstream(d1 / "dat0001.001") << std::string(700, 'e');
    std::ofstream(d1 / "ARB1") << "alte Arbeitskopie\n";
    const int child = plat::testing::with_file_limit(0, [] {
        int result = 0;
        copyf("C:\\VEMTRAX\\W1\\D1\\dat0001.001", "C:\\VEMTRAX\\W1\\D1\\ARB1", result);
        return result == kIoHostBase + EFBIG ? 0 : 1;
    });
    EXPECT_EQ(child, 0);
    EXPECT_EQ(slurp(d1 / "ARB1"), "alte Arbeitskopie\n");
}

// Two programs of one user on one position would share the work folder: a live program holds the
// position against the user's second one as against another user; once it is gone, its lock is
// taken over.
TEST_F(TessalTest, ALiveProgramOfTheSameUserHoldsThePosition) {
    const std::string folder = std::string("C:\\VEMTRAX\\W1\\D1\\") + '\0';
    int taken[2], hold[2];
    ASSERT_EQ(::pipe(taken), 0);
    ASSERT_EQ(::pipe(hold), 0);
    const pid_t first = ::fork();
    if (first == 0) {
        ::close(hold[1]);
        const char got = LockPosition(4, "anna", folder) == 0 ? '1' : '0';
        if (::write(taken[1], &got, 1) != 1)
            ::_exit(3);
        char c;
        while (::read(hold[0], &c, 1) > 0) {
        }
        ::_exit(0);
    }
    ::close(hold[0]);
    char got = '0';
    ASSERT_EQ(::read(taken[0], &got, 1), 1);
    ASSERT_EQ(got, '1');
    int locked = 0;
    IsPositionLocked(4, locked, folder);
    EXPECT_EQ(locked, 1);
    EXPECT_EQ(LockPosition(4, "anna", folder), 1);
    suite::testing::BoxRecorder boxes;
    Message_LockPosition();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "Die Position wird bereits bearbeitet.");

    ::close(hold[1]);
    ::waitpid(first, nullptr, 0);
    IsPositionLocked(4, locked, folder);
    EXPECT_EQ(locked, 0);
    EXPECT_EQ(LockPosition(4, "anna", folder), 0);
    ::close(taken[0]);
    ::close(taken[1]);
}

// A lock that cannot be kept says why, and nothing is written outside the project.
TEST_F(TessalTest, ALockThatCannotBeMadeSaysWhy) {
    const std::string folder = std::string("C:\\VEMTRAX\\W1\\D1\\") + '\0';
    const fs::path locks = root_ / "c" / "VEMTRAX" / "W1" / "D1" / ".locks";
    const fs::path outside = root_ / "draussen";
    enum class Setup { FolderAtTheLock, LinkedLockFolder, FullDisk };
    struct Row {
        const char *name;
        Setup setup;
        const char *says;
    } rows[] = {
        {"a folder at the lock's name", Setup::FolderAtTheLock, "an der Stelle der Datei steht ein Ordner"},
        {"the lock folder a link to outside", Setup::LinkedLockFolder,
         "Datei ist ein Verweis (nicht ersetzt)"},
        {"a full disk", Setup::FullDisk,
         "Dateigr\x94\xe1"
         "engrenze des Prozesses erreicht"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        fs::remove_all(locks);
        fs::remove_all(outside);
        fs::create_directories(outside);
        if (row.setup == Setup::FolderAtTheLock)
            fs::create_directories(locks / "pos0006.lck");
        if (row.setup == Setup::LinkedLockFolder)
            fs::create_directory_symlink(outside, locks);
        std::string text;
        if (row.setup == Setup::FullDisk) {
            // the message is taken in the child, whose files cannot grow
            int said[2];
            ASSERT_EQ(::pipe(said), 0);
            const int child = plat::testing::with_file_limit(0, [&] {
                suite::testing::BoxRecorder boxes;
                const int locked = LockPosition(6, "anna", folder);
                Message_LockPosition();
                const std::string t = boxes.boxes.empty() ? "" : boxes.boxes[0].text;
                return locked == 2 && ::write(said[1], t.data(), t.size()) == ssize_t(t.size()) ? 0 : 1;
            });
            ::close(said[1]);
            char buf[512];
            for (ssize_t n; (n = ::read(said[0], buf, sizeof buf)) > 0;)
                text.append(buf, static_cast<std::size_t>(n));
            ::close(said[0]);
            EXPECT_EQ(child, 0);
        } else {
            int locked = 0;
            IsPositionLocked(6, locked, folder);
            EXPECT_EQ(locked, 2);
            EXPECT_EQ(LockPosition(6, "anna", folder), 2);
            suite::testing::BoxRecorder boxes;
            Message_LockPosition();
            ASSERT_EQ(boxes.boxes.size(), 1u);
            text = boxes.boxes[0].text;
        }
        EXPECT_EQ(text, "Die Position kann nicht gesperrt werden: " + std::string(row.says) + ".");
        EXPECT_TRUE(fs::is_empty(outside));
    }
}

TEST_F(TessalTest, LocksAreReleasedAtEveryEndOfTheProgram) {
    const std::string folder = std::string("C:\\VEMTRAX\\W1\\D1\\") + '\0';
    const fs::path lock = root_ / "c" / "VEMTRAX" / "W1" / "D1" / ".locks" / "pos0005.lck";
    // An end thrown from deep inside the work on the position.
    const int code = run_program([&] {
        ASSERT_EQ(LockPosition(5, "anna", folder), 0);
        ASSERT_TRUE(fs::exists(lock));
        throw ProgramEnd(2, "", "Fehler mitten in der Arbeit");
    });
    EXPECT_EQ(code, 2);
    EXPECT_FALSE(fs::exists(lock));

    // The lock of another process of the same user stays: only this process's own locks go.
    ASSERT_EQ(LockPosition(5, "anna", folder), 0);
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    std::ofstream(lock) << "anna\n" << host << "\n" << 1 << "\n0\n";
    EXPECT_EQ(run_program([] {}), 0);
    EXPECT_TRUE(fs::exists(lock));
}

// A fault of the program itself (any exception other than its end) still ends it in order: the
// message in the run log, the lock released, what the fault handler names follows with exit code 1;
// without a handler nothing follows.
TEST_F(TessalTest, AFaultEndsTheProgramInOrder) {
    const std::string folder = std::string("C:\\VEMTRAX\\W1\\D1\\") + '\0';
    const fs::path lock = root_ / "c" / "VEMTRAX" / "W1" / "D1" / ".locks" / "pos0005.lck";
    set_run_log_file(root_ / "run.log");
    struct Case {
        const char *what;
        std::function<void()> fault;
        bool handled;
        const char *message;
    } cases[] = {
        {"library error, handled", [] { throw std::out_of_range("Feldindex 100000"); }, true,
         "(Feldindex 100000)"},
        {"anything, not handled", [] { throw 42; }, false, "(unbekannte Ausnahme)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(root_ / "chain.log");
        std::string told;
        auto handler = [&](const std::string &message) {
            told = message;
            Run_Next_Program("STAPEL");
            throw ProgramEnd(0, "STAPEL");
        };
        const ProgramEnd end = program_end_of(
            [&] {
                ASSERT_EQ(LockPosition(5, "anna", folder), 0);
                c.fault();
            },
            c.handled ? std::function<void(const std::string &)>(handler) : nullptr);
        EXPECT_EQ(end.exit_code, kExitFault);
        EXPECT_NE(end.reason.find(c.message), std::string::npos) << end.reason;
        EXPECT_EQ(finish_program(end), kExitFault);
        EXPECT_FALSE(fs::exists(lock));
        EXPECT_NE(slurp(root_ / "run.log")
                      .find(std::string("FEHLER|") + program_invocation_short_name +
                            ": Programm abgebrochen, interner Fehler " + c.message),
                  std::string::npos)
            << slurp(root_ / "run.log");
        if (c.handled) {
            EXPECT_EQ(told, end.reason);
            EXPECT_EQ(end.next_program, "STAPEL");
            EXPECT_NE(slurp(root_ / "chain.log").find("RUN STAPEL\n"), std::string::npos);
        } else {
            EXPECT_EQ(slurp(root_ / "chain.log").find("RUN "), std::string::npos) << "nothing follows";
        }
    }
    set_run_log_file({});
}

// A stale lock left by bernd's crashed run: whoever races for it, bernd himself among them, only
// one program holds it afterwards.
TEST_F(TessalTest, AStaleLockIsTakenOverByOneProgramOnly) {
    const std::string folder = std::string("C:\\VEMTRAX\\W1\\D1\\") + '\0';
    const fs::path lock = root_ / "c" / "VEMTRAX" / "W1" / "D1" / ".locks" / "pos0007.lck";
    fs::create_directories(lock.parent_path());
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    struct Row {
        const char *name;
        std::vector<std::string> users;
        int rounds;
    } rows[] = {
        {"eight other users",
         {"nutzer0", "nutzer1", "nutzer2", "nutzer3", "nutzer4", "nutzer5", "nutzer6", "nutzer7"},
         3},
        {"the stale owner and one other", {"bernd", "anna"}, 40},
        {"the stale owner and seven others",
         {"bernd", "nutzer1", "nutzer2", "nutzer3", "nutzer4", "nutzer5", "nutzer6", "nutzer7"},
         10},
    };
    for (const Row &row : rows) {
        for (int round = 0; round < row.rounds; ++round) {
            SCOPED_TRACE(std::string(row.name) + ", round " + std::to_string(round));
            const pid_t gone = ::fork();
            if (gone == 0)
                ::_exit(0);
            ::waitpid(gone, nullptr, 0);
            std::ofstream(lock) << "bernd\n" << host << "\n" << gone << "\n0\n";

            // The racers start together. Each reports through a pipe and then waits, so that no
            // winner ends (which would make its own lock stale) before all have tried.
            int results[2], hold[2], go[2];
            ASSERT_EQ(::pipe(results), 0);
            ASSERT_EQ(::pipe(hold), 0);
            ASSERT_EQ(::pipe(go), 0);
            std::vector<pid_t> kids;
            for (const std::string &user : row.users) {
                const pid_t p = ::fork();
                if (p == 0) {
                    ::close(hold[1]);
                    ::close(go[1]);
                    ::setenv("VEMTRAX_USER", user.c_str(), 1);
                    char c;
                    while (::read(go[0], &c, 1) > 0) {
                    }
                    const char got = LockPosition(7, user, folder) == 0 ? '1' : '0';
                    if (::write(results[1], &got, 1) != 1)
                        ::_exit(3);
                    while (::read(hold[0], &c, 1) > 0) {
                    }
                    ::_exit(0);
                }
                kids.push_back(p);
            }
            ::close(hold[0]);
            ::close(go[0]);
            ::close(go[1]); // all start now
            int winners = 0;
            for (std::size_t k = 0; k < kids.size(); ++k) {
                char got = 0;
                ASSERT_EQ(::read(results[0], &got, 1), 1);
                winners += got == '1';
            }
            ::close(hold[1]);
            for (pid_t p : kids)
                ::waitpid(p, nullptr, 0);
            ::close(results[0]);
            ::close(results[1]);
            EXPECT_EQ(winners, 1);
            // No private files of the lock writers are left beside the lock.
            for (const auto &e : fs::directory_iterator(lock.parent_path()))
                EXPECT_TRUE(e.path().filename() == "pos0007.lck" || e.path().filename() == ".guard")
                    << e.path();
        }
    }
}

namespace {

std::string this_host() {
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    return host;
}

long named_process(const fs::path &lock) {
    const std::vector<std::string> lines = suite::testing::lines_of(suite::testing::slurp(lock));
    return lines.size() >= 3 ? std::atol(lines[2].c_str()) : 0;
}

// The programs run in the work folder; these tests too.
class WorkFolderLock : public TessalTest {
protected:
    void SetUp() override {
        TessalTest::SetUp();
        fs::create_directories(work_ / ".locks");
        old_ = fs::current_path();
        fs::current_path(work_);
    }
    void TearDown() override {
        fs::current_path(old_);
        TessalTest::TearDown();
    }
    const fs::path work_ = root_ / "c" / "VEMTRAX" / "P1W";
    const fs::path lock_ = work_ / ".locks" / "arbeitsordner.lck";
    fs::path old_;
};

} // namespace

// The work folder's lock: taken when free or left by a dead process, kept by this process, lent by
// the process that started this one, refused while another live run holds it.
TEST_F(WorkFolderLock, OneRunAtATimeTakesTheFolder) {
    const suite::testing::LiveProcess holder;
    const pid_t live = holder.pid(), dead = suite::testing::ended_process();
    ASSERT_GT(live, 0);
    const auto lock_of = [](long pid, const std::string &host) {
        return "anna\n" + host + "\n" + std::to_string(pid) + "\n0\n";
    };
    struct Row {
        const char *name;
        std::string held;  // the lock before, "" none
        int result;        // of hold_work_folder
        long holder_after; // the process the lock names afterwards
    } rows[] = {
        {"free", "", 0, ::getpid()},
        {"this process's own (the chain before the exec)", lock_of(::getpid(), this_host()), 0, ::getpid()},
        {"the batch starter's", lock_of(::getppid(), this_host()), 0, ::getppid()},
        {"a dead process's", lock_of(dead, this_host()), 0, ::getpid()},
        {"a live run's", lock_of(live, this_host()), 1, live},
        {"another host's", lock_of(live, "anderer-rechner"), 1, live},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        reset_outside_run();
        fs::remove(lock_);
        if (!row.held.empty())
            suite::testing::spit(lock_, row.held);
        EXPECT_EQ(hold_work_folder(), row.result);
        EXPECT_EQ(named_process(lock_), row.holder_after);
        if (row.result == 1) {
            EXPECT_EQ(
                work_folder_refusal(1).rfind("Der Arbeitsordner wird von einem anderen Lauf benutzt", 0), 0u)
                << work_folder_refusal(1);
            EXPECT_EQ(suite::testing::slurp(lock_), row.held) << "the other run's lock stays as it was";
        }
        // the end of the chain removes only a lock of this process
        release_work_folder();
        EXPECT_EQ(fs::exists(lock_), row.holder_after != ::getpid());
    }
}

// A lock file that names no run (emptied, cut to its user line, its process number unreadable) is
// never taken over: nobody can tell whether its run lives. The box names the file and how to free
// the position or the folder.
TEST_F(WorkFolderLock, ADamagedLockNamesItsFile) {
    const std::string folder = std::string("C:\\VEMTRAX\\W1\\D1\\") + '\0';
    const fs::path position_lock = root_ / "c" / "VEMTRAX" / "W1" / "D1" / ".locks" / "pos0003.lck";
    fs::create_directories(position_lock.parent_path());
    struct Row {
        const char *name, *content;
    } rows[] = {
        {"empty", ""},
        {"only a user line", "anna\n"},
        {"no process number", "anna\nrechner\n\n"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        reset_outside_run();
        suite::testing::spit(position_lock, row.content);
        suite::testing::spit(lock_, row.content);
        int locked = 0;
        IsPositionLocked(3, locked, folder);
        EXPECT_EQ(locked, 1);
        EXPECT_EQ(LockPosition(3, "anna", folder), 1);
        suite::testing::BoxRecorder boxes;
        Message_LockPosition();
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_NE(boxes.boxes[0].text.find(position_lock.string()), std::string::npos) << boxes.boxes[0].text;
        EXPECT_NE(boxes.boxes[0].text.find("l\x94schen"), std::string::npos) << boxes.boxes[0].text;

        EXPECT_EQ(hold_work_folder(), 1);
        EXPECT_NE(work_folder_refusal(1).find(lock_.string()), std::string::npos) << work_folder_refusal(1);
        EXPECT_EQ(slurp(position_lock), row.content);
        EXPECT_EQ(slurp(lock_), row.content);
    }
}

// A stop signal ends the run while another thread of it takes locks: the end releases every lock
// the process holds and none is made between the release and the end, whatever moment the signal
// meets.
TEST_F(WorkFolderLock, AStopSignalLeavesNoLockBehind) {
    const std::string folder = std::string("C:\\VEMTRAX\\W1\\D1\\") + '\0';
    const fs::path locks = root_ / "c" / "VEMTRAX" / "W1" / "D1" / ".locks";
    fs::create_directories(locks);
    {
        // the folder taken by the program before the exec, the signal before this one took it again
        const pid_t child = ::fork();
        if (child == 0) {
            suite::testing::spit(lock_, "anna\n" + this_host() + "\n" + std::to_string(::getpid()) + "\n0\n");
            end_by_stop_signal(SIGTERM, "probe");
        }
        ASSERT_EQ(::waitpid(child, nullptr, 0), child);
        EXPECT_FALSE(fs::exists(lock_));
    }
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(round);
        const pid_t child = ::fork();
        if (child == 0) {
            std::thread taker([&] {
                for (int n = 0;; ++n) {
                    LockPosition(n % 8 + 1, "anna", folder);
                    if (n % 8 == 0) {
                        release_work_folder();
                        hold_work_folder();
                    }
                }
            });
            taker.detach();
            ::usleep(static_cast<useconds_t>(100 + round * 37));
            end_by_stop_signal(SIGTERM, "probe");
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGTERM) << status;
        for (const fs::path &dir : {locks, work_ / ".locks"})
            for (const auto &e : fs::directory_iterator(dir))
                if (e.path().extension() == ".lck") {
                    EXPECT_NE(named_process(e.path()), child) << "left: " << e.path().filename();
                    fs::remove(e.path());
                }
        if (HasFailure())
            break;
    }
}
