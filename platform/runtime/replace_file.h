// The file primitives of the whole suite: a file is replaced by writing a new file beside it and
// renaming that over it, so a program that stops halfway or a full disk never leaves a cut file
// under the old name; the case-insensitive lookup of a name in a folder; the reading of a whole
// file with a clear status instead of a stream exception. Statuses are the channel numbers.
#pragma once

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace plat {

// A new file being written in the place of target. It is created exclusively (an existing name,
// a planted link included, is never opened) under the one scheme for temporary names,
// ".<name>.<host>.<pid>-<n>.neu" in the target's folder; the first begin() in a folder removes those
// of this host whose process has ended, so the leftovers of a killed run do not pile up. The new file takes
// the rights of the old one. commit() checks every byte after the close and only then renames;
// an object destroyed uncommitted removes its file and leaves the old one as it was.
class Replacement {
public:
    Replacement() = default;
    ~Replacement();
    Replacement(const Replacement &) = delete;
    Replacement &operator=(const Replacement &) = delete;

    // Opens the new file. Returns 0, kIoLinkRefused when target is a link (links of folders on
    // the way stay allowed), kIoDenied when target is write-protected or its folder cannot be
    // written, kIoWrongForm when it is a device or a pipe, kIoHostBase + errno otherwise. Nothing
    // is touched then.
    int begin(const std::filesystem::path &target);
    // The stream of the new file (read and write, positioned at 0), null before begin().
    std::FILE *stream() const { return f_; }
    // Remembers a failed write done through stream(): commit() then keeps the old file.
    void mark_failed(int status) {
        if (first_error_ == 0)
            first_error_ = status;
    }
    // Writes bytes; a failure is remembered, so that commit() keeps the old file.
    int write(std::string_view bytes);
    // Closes the new file and, when every write and the close went through, renames it over the
    // target. Returns 0 or the first error; on an error the old file stays whole.
    int commit();
    // Drops the new file; the old one stays.
    void abandon();
    const std::filesystem::path &temp_path() const { return temp_; }

private:
    std::FILE *f_ = nullptr;
    std::filesystem::path target_;
    std::filesystem::path temp_;
    int first_error_ = 0;
};

// Replaces target by bytes through a Replacement. Returns 0 or the status of the first failure.
int replace_file(const std::filesystem::path &target, std::string_view bytes);

// Appends bytes to target (created when missing, never through a link), whole or not at all: a write
// that fails (a full disk) cuts the file back to its old length. Returns 0 or the first failure.
int append_file(const std::filesystem::path &target, std::string_view bytes);

// A fresh temporary name of target for this process (the scheme above; each call another one),
// and whether a folder entry is such a name for target.
std::filesystem::path replacement_name(const std::filesystem::path &target);
bool is_replacement_of(std::string_view entry, std::string_view target_name);
// Removes the temporary files that runs of this host left in target's folder when they were killed,
// whatever file they were to replace; once per folder and process, later calls return at once.
void clean_stale_replacements(const std::filesystem::path &target);

// An exclusive lock between processes, held on a lock file (created when missing, never through a
// link) from construction to destruction. Writers that read, change and replace one file hold it,
// so that no writer's change is lost to another's rename. status() is 0 while the lock is held,
// else why it could not be taken (a folder that cannot be written, a full disk ...).
class LockFile {
public:
    explicit LockFile(const std::filesystem::path &lock_file);
    ~LockFile();
    LockFile(const LockFile &) = delete;
    LockFile &operator=(const LockFile &) = delete;
    int status() const { return status_; }

private:
    int fd_ = -1;
    int status_ = 0;
};

// The lock file that guards the writers of file: ".<name>.lock" beside it.
std::filesystem::path lock_file_of(const std::filesystem::path &file);

// The entry of folder whose name equals name whatever its case: the exact spelling wins, else the
// first in sort order. Empty when there is none (or the folder cannot be read).
std::optional<std::filesystem::path> find_in_folder(const std::filesystem::path &folder,
                                                    std::string_view name);

// Reads a whole file into bytes. Returns 0, kIoDenied, kIoWrongForm for a pipe or a device (never
// waited for), or kIoHostBase + errno (ENOENT, EISDIR for a folder, EIO ...): a folder or a read
// error is a status, never an exception.
int slurp(const std::filesystem::path &file, std::string &bytes);
// The file's bytes, or nothing when slurp fails.
std::optional<std::string> slurp(const std::filesystem::path &file);

} // namespace plat
