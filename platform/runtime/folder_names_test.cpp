/*
 * Checks the settling rule on made-up times, then the lookup on real temporary folders. The folder
 * tests let the folder settle, look a name up so that its list is kept, change the folder and look
 * again. Whether a list was reused shows in the read counter, and whether a change was noticed
 * shows in the spelling returned.
 */
#include "platform/runtime/folder_names.h"

#include "platform/runtime/file_testing.h"
#include "platform/runtime/replace_file.h"
#include "tests/support/support_testing.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using suite::testing::spit;

namespace {

timespec at(long sec, long nsec) {
    timespec t{};
    t.tv_sec = sec;
    t.tv_nsec = nsec;
    return t;
}

// Makes a file as another process would, unseen by this process's runtime.
void make_in_child(const fs::path &file) {
    const pid_t child = ::fork();
    if (child == 0) {
        // O_EXCL makes the open fail when the file is already there, so a zero exit status proves
        // that the child added a new entry.
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        ::_exit(fd >= 0 ? 0 : 1);
    }
    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_EQ(status, 0);
}

// An empty string stands for "not found", which is unambiguous because no folder entry has an
// empty name.
std::string found(const fs::path &folder, std::string_view name) {
    return plat::spelling_in_folder(folder, name).value_or("");
}

} // namespace

TEST(FolderNames, KeptOnlyWhenTheLastChangeLiesAStepBeforeTheRead) {
    struct Row {
        timespec modified, changed, read_start;
        bool settled;
    } rows[] = {
        {at(100, 5), at(100, 5), at(100, 6), true},
        {at(100, 5), at(100, 5), at(100, 5), false}, // a change in the same step keeps the times
        {at(100, 5), at(100, 9), at(100, 7), false}, // the status change counts too
        {at(100, 9), at(100, 5), at(100, 7), false},
        {at(99, 999999999), at(99, 1), at(100, 0), true},
        {at(100, 0), at(100, 0), at(101, 500000000), false}, // whole seconds: a step of up to two
        {at(100, 0), at(100, 0), at(102, 1), true},
    };
    for (const Row &r : rows) {
        plat::ChangeStamp stamp;
        stamp.modified = r.modified;
        stamp.changed = r.changed;
        // The stamp is settled only if both times lie before the read: with 100 s + 5 ns and 100 s
        // + 9 ns, a read at 100 s + 7 ns is too early for the second.
        EXPECT_EQ(plat::stamp_settled(stamp, r.read_start), r.settled)
            << r.modified.tv_sec << "." << r.modified.tv_nsec << " " << r.changed.tv_sec << "."
            << r.changed.tv_nsec << " read at " << r.read_start.tv_sec << "." << r.read_start.tv_nsec;
    }
}

TEST(FolderNames, UnchangedFolderIsReadOnceAndAFileOfAnotherProcessIsFound) {
    suite::testing::TempTree dir("names");
    for (int i = 0; i < 20; ++i)
        spit(dir.root() / ("POS" + std::to_string(i) + ".MRV"), "");
    // Without this wait the first read could be unsettled, and the lookups after it would read
    // again and upset the count.
    plat::testing::wait_until_settled(dir.root());
    EXPECT_EQ(found(dir.root(), "dat0001.016"), "");
    // The counter runs for the whole process, other tests included, so only the difference from
    // this value means something.
    const auto reads = plat::folder_reads();
    EXPECT_EQ(found(dir.root(), "DAT0001.016"), "");
    EXPECT_EQ(found(dir.root(), "pos7.mrv"), "POS7.MRV");
    EXPECT_EQ(plat::folder_reads(), reads) << "an unchanged folder is not read again";

    make_in_child(dir.root() / "Dat0001.016");
    EXPECT_EQ(found(dir.root(), "dat0001.016"), "Dat0001.016");
    // The new file changed the folder's times, so the kept stamp no longer matches and exactly one
    // more read follows.
    EXPECT_EQ(plat::folder_reads(), reads + 1);
}

TEST(FolderNames, CaseInsensitiveHitFollowsRenames) {
    suite::testing::TempTree dir("names");
    spit(dir.root() / "Alt.dat", "");
    plat::testing::wait_until_settled(dir.root());
    EXPECT_EQ(found(dir.root(), "ALT.DAT"), "Alt.dat");

    // renamed behind the runtime's back, and within the same step as the read
    fs::rename(dir.root() / "Alt.dat", dir.root() / "aLT.dat");
    // The list kept above was settled, so the rename is sure to give the folder other times than
    // its stamp.
    EXPECT_EQ(found(dir.root(), "ALT.DAT"), "aLT.dat");

    // through the runtime: a second spelling that comes first in sort order
    plat::testing::wait_until_settled(dir.root());
    // This lookup fills the list again after the wait, so that the replacement below meets a kept
    // list and not an unsettled one.
    EXPECT_EQ(found(dir.root(), "alt.dat"), "aLT.dat");
    ASSERT_EQ(plat::replace_file(dir.root() / "ALt.dat", "x"), 0);
    // Both spellings now exist and share one key; "ALt.dat" wins because "A" (0x41) sorts before
    // "a" (0x61).
    EXPECT_EQ(found(dir.root(), "alt.dat"), "ALt.dat");
    // Both files have to go, since either one left behind would still answer the lookup.
    fs::remove(dir.root() / "ALt.dat");
    fs::remove(dir.root() / "aLT.dat");
    EXPECT_EQ(found(dir.root(), "alt.dat"), "");
}

TEST(FolderNames, MissingFolderHasNoNames) {
    suite::testing::TempTree dir("names");
    EXPECT_EQ(found(dir.root() / "fehlt", "x"), "");
    spit(dir.root() / "datei", "");
    // The path exists, but its type is not that of a folder, so there is no stamp and the lookup
    // ends before any read.
    EXPECT_EQ(found(dir.root() / "datei", "x"), "") << "a file is no folder";
}
