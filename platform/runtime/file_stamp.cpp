// Stamps of files on disk, from stat.
#include "file_stamp.h"

#include <sys/stat.h>

namespace plat {

// timespec has no comparison of its own, so seconds and nanoseconds are compared one by one.
bool FileStamp::operator==(const FileStamp &o) const {
    return dev == o.dev && ino == o.ino && size == o.size && mtime.tv_sec == o.mtime.tv_sec &&
           mtime.tv_nsec == o.mtime.tv_nsec && ctime.tv_sec == o.ctime.tv_sec &&
           ctime.tv_nsec == o.ctime.tv_nsec;
}

bool file_stamp(const std::filesystem::path &file, FileStamp &stamp) {
    struct stat st {};
    // stat follows symbolic links, so a link to a regular file gets its target's stamp. On failure
    // the caller's stamp stays untouched.
    if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    stamp = {st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
    return true;
}

} // namespace plat
