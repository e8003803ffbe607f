// The names of a folder kept per process, so that looking up a name in any case does not read the
// folder again while it has not changed. A folder counts as unchanged while its device, inode,
// modification and status-change times are the ones seen when it was read, and only when it was
// read after the timestamp step of its last change had passed: a change within that same step would
// leave the times as they are.
#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace plat {

struct ChangeStamp {
    std::uint64_t device = 0, inode = 0;
    timespec modified{}, changed{};
    bool operator==(const ChangeStamp &o) const;
};

// The folder's stamp, or nothing when it cannot be examined.
std::optional<ChangeStamp> folder_stamp(const std::filesystem::path &folder);
// The same of a plain file (its times change with its bytes).
std::optional<ChangeStamp> file_stamp(const std::filesystem::path &file);
// The clock the file systems take their times from, in its own coarse steps.
timespec change_clock();

// True when every change after a read that began at read_start gives the folder other times than
// stamp: its last change lies a whole timestamp step before the read. Times in whole seconds come
// from a file system that keeps no finer step, so they need two seconds (the coarsest step in use).
bool stamp_settled(const ChangeStamp &stamp, timespec read_start);

// The spelling of the entry of folder that equals name whatever its ASCII case; the first in sort
// order when several do. Empty when there is none or the folder cannot be read.
std::optional<std::string> spelling_in_folder(const std::filesystem::path &folder, std::string_view name);

// Forgets what is kept of folder: this process has just added, renamed or removed an entry there.
void forget_folder_names(const std::filesystem::path &folder);

// How often this process has read a folder whole for spelling_in_folder.
std::uint64_t folder_reads();

} // namespace plat
