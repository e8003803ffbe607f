// What tells one state of a file on disk from the next: device, inode, size and the modification and
// change times. A file replaced through a new one gets a new inode; one written in place new times.
// Readers that keep a file's content for a run compare stamps to see whether it is still the same.
#pragma once

#include <ctime>
#include <filesystem>
#include <sys/types.h>

namespace plat {

struct FileStamp {
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    timespec mtime{}, ctime{};
    bool operator==(const FileStamp &o) const;
};

// The stamp of a regular file; false when it is missing or no regular file.
bool file_stamp(const std::filesystem::path &file, FileStamp &stamp);

} // namespace plat
