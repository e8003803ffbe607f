// Test support shared by every library: a temporary tree removed at its end, whole-file reads and
// writes, a recorder that takes the message boxes instead of showing them, and the chain log the
// service library writes in its log mode.
#pragma once

#include "platform/runtime/message.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace suite::testing {

// Runs EXE as a real process in the folder WORK under the suite configuration CONFIG as the user
// "anna": the caller's VEMTRAX_* and PROBE_* variables are left out, EXTRA ("NAME=value") added;
// the error output goes to ERR_FILE when one is given; ARGS are its arguments. Its exit status, or
// -1 - the signal that ended it.
int run_program(const std::filesystem::path &exe, const std::filesystem::path &config,
                const std::filesystem::path &work, const std::vector<std::string> &extra = {},
                const std::filesystem::path &err_file = {}, const std::vector<std::string> &args = {});
// The same without waiting: the process id of the started program.
pid_t start_program(const std::filesystem::path &exe, const std::filesystem::path &config,
                    const std::filesystem::path &work, const std::vector<std::string> &extra = {},
                    const std::filesystem::path &err_file = {}, const std::vector<std::string> &args = {});

// A file of the source tree, from the folder the test runner names (SUITE_SOURCE_DIR), else from the
// tree this library was built from.
std::filesystem::path source_file(const std::filesystem::path &relative);

// The bytes of a file ("" when it cannot be read).
std::string slurp(const std::filesystem::path &file);
// The lines of a text (line ends LF or CR LF taken off).
std::vector<std::string> lines_of(const std::string &bytes);
// Writes the bytes as the whole file, creating its folder.
void spit(const std::filesystem::path &file, std::string_view bytes);

// Counts the opens of a file (inotify), for the tests of readers that keep a file's content. Take
// the count after each step: equal events not yet taken merge into one.
class OpenCounter {
public:
    explicit OpenCounter(const std::filesystem::path &file);
    ~OpenCounter();
    OpenCounter(const OpenCounter &) = delete;
    OpenCounter &operator=(const OpenCounter &) = delete;
    bool watching() const { return watch_ >= 0; }
    int take(); // opens since the last call

private:
    int fd_ = -1, watch_ = -1;
};

// A fresh folder under the system's temporary folder, named after the prefix, the process and the
// running test case (so shuffled and parallel runs never share one); removed with everything in it
// when the tree ends.
class TempTree {
public:
    explicit TempTree(std::string_view prefix);
    ~TempTree();
    TempTree(const TempTree &) = delete;
    TempTree &operator=(const TempTree &) = delete;

    const std::filesystem::path &root() const { return root_; }
    std::filesystem::path operator/(const std::filesystem::path &relative) const { return root_ / relative; }

private:
    std::filesystem::path root_;
};

// A child process that lives as long as this object, for locks that name a live process; and the
// number of a process that has ended, for locks that name a dead one.
class LiveProcess {
public:
    LiveProcess();
    ~LiveProcess();
    LiveProcess(const LiveProcess &) = delete;
    LiveProcess &operator=(const LiveProcess &) = delete;
    pid_t pid() const { return pid_; }

private:
    pid_t pid_ = -1;
    int keep_ = -1;
};
pid_t ended_process();

// Takes every message box while it lives, answers it with the answer of a run without a user, and
// keeps it for the test; the presenter before it comes back at its end.
class BoxRecorder : public plat::BoxPresenter {
public:
    BoxRecorder();
    ~BoxRecorder() override;
    BoxRecorder(const BoxRecorder &) = delete;
    BoxRecorder &operator=(const BoxRecorder &) = delete;

    plat::BoxAnswer show_box(const plat::BoxRequest &box) override;

    std::vector<plat::BoxRequest> boxes;

private:
    plat::BoxPresenter *previous_;
};

// The lines of a chain log ("RUN PROBE2", "LOCK 1 anna", ...) as one text, each line ended by LF.
inline std::string chain_log(const std::filesystem::path &file) {
    return slurp(file);
}

} // namespace suite::testing
