// Tests of the file primitives: a replaced file is whole or the old one, keeps its rights, and a
// write-protected target, a planted link or a full disk never cost the old content.
#include "platform/runtime/replace_file.h"

#include "platform/runtime/channel.h"
#include "platform/runtime/file_testing.h"
#include "platform/runtime/text.h"
#include "tests/support/support_testing.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using plat::testing::with_file_limit;
using suite::testing::spit;

namespace {
// A fresh folder of the running test.
struct TempFolder : suite::testing::TempTree {
    TempFolder() : TempTree("replace") {}
    ~TempFolder() {
        std::error_code ec; // a test may have taken the right to write it
        fs::permissions(root(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
    const fs::path &path() const { return root(); }
};
} // namespace

namespace {

mode_t mode_of(const fs::path &p) {
    struct stat st {};
    return ::lstat(p.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

std::string content(const fs::path &p) {
    return plat::slurp(p).value_or("<keine Datei>");
}

// Names in the folder that are temporary files of target.
int temp_files(const fs::path &folder, const std::string &target) {
    int n = 0;
    for (const auto &e : fs::directory_iterator(folder))
        n += plat::is_replacement_of(e.path().filename().string(), target) ? 1 : 0;
    return n;
}

} // namespace

TEST(ReplaceFile, OldFileWholeOrNewFileWhole) {
    enum class Setup { None, Existing, ReadOnly, LinkToOutside, FullDisk };
    struct Row {
        const char *name;
        Setup setup;
        mode_t mode;       // rights of the existing target
        int status;        // what replace_file answers
        bool replaced;     // the new bytes are there
        mode_t mode_after; // rights afterwards (0: not checked)
    };
    const std::string fresh(20000, 'n');
    const Row rows[] = {
        {.name = "new target",
         .setup = Setup::None,
         .mode = 0,
         .status = 0,
         .replaced = true,
         .mode_after = 0},
        {.name = "existing target keeps its rights",
         .setup = Setup::Existing,
         .mode = 0640,
         .status = 0,
         .replaced = true,
         .mode_after = 0640},
        {.name = "odd rights kept exactly",
         .setup = Setup::Existing,
         .mode = 0604,
         .status = 0,
         .replaced = true,
         .mode_after = 0604},
        {.name = "write-protected target stays",
         .setup = Setup::ReadOnly,
         .mode = 0444,
         .status = plat::kIoDenied,
         .replaced = false,
         .mode_after = 0444},
        {.name = "planted link refused",
         .setup = Setup::LinkToOutside,
         .mode = 0644,
         .status = plat::kIoLinkRefused,
         .replaced = false,
         .mode_after = 0},
        {.name = "full disk keeps the old file",
         .setup = Setup::FullDisk,
         .mode = 0644,
         .status = plat::kIoHostBase + EFBIG,
         .replaced = false,
         .mode_after = 0644},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        TempFolder dir;
        const fs::path target = dir / "PLANN";
        const fs::path outside = dir / "outside";
        const std::string old = "old content\r\n";
        if (row.setup == Setup::LinkToOutside) {
            spit(outside, old);
            fs::create_symlink(outside, target);
        } else if (row.setup != Setup::None) {
            spit(target, old);
            fs::permissions(target, static_cast<fs::perms>(row.mode));
        }
        int status = 0;
        if (row.setup == Setup::FullDisk)
            status = with_file_limit(4096,
                                     [&] {
                                         return plat::replace_file(target, fresh) == plat::kIoHostBase + EFBIG
                                                    ? 0
                                                    : 1;
                                     }) == 0
                         ? row.status
                         : -1;
        else
            status = plat::replace_file(target, fresh);
        EXPECT_EQ(status, row.status);
        const fs::path checked = row.setup == Setup::LinkToOutside ? outside : target;
        EXPECT_EQ(content(checked), row.replaced ? fresh : old);
        if (row.setup == Setup::LinkToOutside) {
            EXPECT_TRUE(fs::is_symlink(target));
        }
        if (row.mode_after != 0) {
            EXPECT_EQ(mode_of(target), row.mode_after);
        }
        EXPECT_EQ(temp_files(dir.path(), "PLANN"), 0);
    }
}

// A writer that flushes the stream itself (to set the file's times) and drops the answer: on a
// full disk the unwritten bytes are gone from the buffer, and only the stream's error mark tells.
TEST(ReplaceFile, AFlushFailedThroughTheStreamKeepsTheOldFile) {
    TempFolder dir;
    const fs::path target = dir / "arb1";
    spit(target, "alte Eingabe\r\n");
    const int child = with_file_limit(0, [&] {
        plat::Replacement r;
        if (r.begin(target) != 0)
            return 3;
        std::fputs("kurz, unter dem Puffer\r\n", r.stream());
        static_cast<void>(std::fflush(r.stream()));
        return r.commit() == plat::kIoHostBase + EFBIG ? 0 : 1;
    });
    EXPECT_EQ(child, 0);
    EXPECT_EQ(content(target), "alte Eingabe\r\n");
    EXPECT_EQ(temp_files(dir.path(), "arb1"), 0);
}

// An append is whole or not there: on a full disk the file is cut back to what it held; a link
// is never appended through.
TEST(AppendFile, WholeOrNotThere) {
    TempFolder dir;
    const fs::path target = dir / "ausdruck.txt";
    spit(target, "alter Druck\r\n");
    const std::string more(5000, 'd');
    const int child = with_file_limit(
        4096, [&] { return plat::append_file(target, more) == plat::kIoHostBase + EFBIG ? 0 : 1; });
    EXPECT_EQ(child, 0);
    EXPECT_EQ(content(target), "alter Druck\r\n");
    EXPECT_EQ(plat::append_file(target, "neu\r\n"), 0);
    EXPECT_EQ(content(target), "alter Druck\r\nneu\r\n");
    spit(dir / "fremd", "fremd");
    fs::create_symlink(dir / "fremd", dir / "verweis");
    EXPECT_EQ(plat::append_file(dir / "verweis", "neu"), plat::kIoLinkRefused);
    EXPECT_EQ(content(dir / "fremd"), "fremd");
}

TEST(ReplaceFile, LinkedFolderOnTheWayStaysAllowed) {
    TempFolder dir;
    fs::create_directories(dir / "real");
    fs::create_directory_symlink(dir / "real", dir / "projekt");
    EXPECT_EQ(plat::replace_file(dir / "projekt" / "LPOSN", "neu"), 0);
    EXPECT_EQ(content(dir / "real" / "LPOSN"), "neu");
}

TEST(ReplaceFile, LeftoversOfAKilledRunAreCleanedOnTheNextRun) {
    TempFolder dir;
    fs::create_directories(dir / "D1");
    const fs::path target = dir / "arbi";
    spit(target, "alt");
    // temporary files as a killed run of this host leaves them, in two folders and of several
    // targets: their process has ended
    const pid_t dead = ::fork();
    if (dead == 0)
        std::_Exit(0);
    ::waitpid(dead, nullptr, 0);
    const auto stale_of = [&](const fs::path &file) {
        std::string name = plat::replacement_name(file).filename().string();
        const auto dot = name.rfind('.', name.rfind('-'));
        return file.parent_path() / (name.substr(0, dot + 1) + std::to_string(dead) + "-0.neu");
    };
    const fs::path stale[] = {stale_of(target), stale_of(dir / "stapcom"), stale_of(dir / "D1" / "PLANN")};
    for (const fs::path &p : stale)
        spit(p, "halb");
    // a temporary file of a run that still works (this process) stays
    const fs::path mine = plat::replacement_name(target);
    spit(mine, "laeuft");
    ASSERT_TRUE(plat::is_replacement_of(stale[0].filename().string(), "arbi"));
    EXPECT_EQ(plat::replace_file(target, "neu"), 0);
    EXPECT_FALSE(fs::exists(stale[0]));
    EXPECT_FALSE(fs::exists(stale[1])) << "another target's leftover in the same folder";
    EXPECT_TRUE(fs::exists(stale[2])) << "no replacement in D1 yet";
    EXPECT_EQ(plat::replace_file(dir / "D1" / "LPOSN", "neu"), 0);
    EXPECT_FALSE(fs::exists(stale[2]));
    EXPECT_TRUE(fs::exists(mine));
    EXPECT_FALSE(plat::is_replacement_of(".arbi.neu", "arbi"));
    EXPECT_FALSE(plat::is_replacement_of(".arbi.x.1-2.neu", "arb"));
}

// A folder that cannot be written: the rewrite of a file in it is refused, never done in place
// (where a kill would leave it cut). Root writes every folder, so root runs this as "nobody".
TEST(ReplaceFile, FolderThatCannotBeWrittenIsRefusedAndSaysSo) {
    TempFolder dir;
    const fs::path file = dir / "LPOSN";
    spit(file, "alt");
    fs::permissions(file, static_cast<fs::perms>(0666));
    fs::permissions(dir.path(), static_cast<fs::perms>(0555));
    const int child = with_file_limit(1 << 20, [&] {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            return 3;
        plat::ChannelTable t;
        const plat::OpenSpec text{plat::OpenMode::Old, plat::Form::Text, plat::Access::Sequential, 0};
        if (t.open(1, file, text) != 0)
            return 4;
        const int wrote = t.write_record(1, "neu");
        const int closed = t.close(1);
        return plat::replace_file(file, "neu") == plat::kIoDenied && wrote == plat::kIoDenied &&
                       closed == plat::kIoDenied
                   ? 0
                   : 1;
    });
    EXPECT_EQ(child, 0);
    EXPECT_EQ(content(file), "alt");
}

TEST(FindInFolder, NameWhateverItsCase) {
    TempFolder dir;
    spit(dir / "MRVDAT.123", "");
    spit(dir / "Nampr.TXT", "");
    spit(dir / "nampr.txt", "");
    spit(dir / "Plann", "");
    spit(dir / "PLANN", "");
    struct Row {
        const char *asked;
        const char *found; // empty: none
    } rows[] = {
        {"mrvdat.123", "MRVDAT.123"},
        {"MRVDAT.123", "MRVDAT.123"},
        {"NAMPR.TXT", "Nampr.TXT"},
        {"nampr.txt", "nampr.txt"},
        {"plann", "PLANN"}, // the first in sort order of the spellings there
        {"Plann", "Plann"},
        {"mrvdat.12", ""},
        {"", ""},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.asked);
        const auto hit = plat::find_in_folder(dir.path(), r.asked);
        EXPECT_EQ(hit ? hit->filename().string() : std::string(), r.found);
    }
    EXPECT_FALSE(plat::find_in_folder(dir / "missing", "x"));
}

// A pipe at the name would block the reader for ever (no writer ever comes): refused at once.
TEST(Slurp, FolderPipeOrMissingFileIsAStatusNotAnException) {
    TempFolder dir;
    spit(dir / "file", std::string("a\0b\r\n", 5));
    fs::create_directories(dir / "folder");
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0644), 0);
    struct Row {
        const char *name;
        int status;
    } rows[] = {
        {"file", 0},
        {"folder", plat::kIoHostBase + EISDIR},
        {"pipe", plat::kIoWrongForm},
        {"missing", plat::kIoHostBase + ENOENT},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        std::string bytes = "vorher";
        EXPECT_EQ(plat::slurp(dir / r.name, bytes), r.status);
        EXPECT_EQ(bytes, r.status == 0 ? std::string("a\0b\r\n", 5) : std::string());
    }
}

TEST(LockFile, WritersOfSeveralProcessesTakeTurns) {
    TempFolder dir;
    const fs::path counter = dir / "counter";
    spit(counter, "0");
    // each child adds one to the number in the file, read-change-replace under the lock, many
    // times: a lost update would show as a smaller sum
    constexpr int kChildren = 6, kRounds = 40;
    auto adder = [&](int) {
        for (int r = 0; r < kRounds; ++r) {
            const plat::LockFile lock(plat::lock_file_of(counter));
            const int n = std::stoi(plat::slurp(counter).value_or("0"));
            if (lock.status() != 0 || plat::replace_file(counter, std::to_string(n + 1)) != 0)
                return false;
        }
        return true;
    };
    EXPECT_EQ(plat::testing::in_child_processes(kChildren, adder), 0);
    EXPECT_EQ(content(counter), std::to_string(kChildren * kRounds));
}

TEST(TextHelpers, TrimLowerUpper) {
    EXPECT_EQ(plat::trim(" \t ab c\r\n"), "ab c");
    EXPECT_EQ(plat::trim(std::string_view("\0 x \0", 5), std::string_view("\0", 1)), "x");
    EXPECT_EQ(plat::trim("   "), "");
    EXPECT_EQ(plat::lower("MRVDAT.123 \x8E"), "mrvdat.123 \x8E"); // code page letters stay
    EXPECT_EQ(plat::upper("ruvo4.exe"), "RUVO4.EXE");
}
