/*
 * Answers lookups of a name in any case from a list kept per folder path, keyed by the lowered
 * name. Each lookup first takes the folder's stamp, then uses the kept list if that was settled
 * and its stamp is equal, and otherwise reads the folder whole and replaces the list. One mutex
 * guards the lists and the read counter; it is held during the read too, so lookups from other
 * threads wait for it.
 */
#include "platform/runtime/folder_names.h"

#include "platform/runtime/text.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <sys/stat.h>
#include <unordered_map>

namespace fs = std::filesystem;

namespace plat {

namespace {

struct KeptFolder {
    ChangeStamp stamp;
    // While false, the list serves only the lookup that read it; the next one reads the folder
    // again.
    bool settled = false;
    std::unordered_map<std::string, std::string> first_spelling; // lower case -> first in sort order
};

// a process looks into a handful of folders; should it walk many, it starts afresh
constexpr std::size_t kMaxFolders = 64;

struct Kept {
    std::mutex lock;
    std::map<std::string, KeptFolder> folders;
    std::uint64_t reads = 0;
};

// Built on first use, which the language makes thread-safe. Callers take the lock themselves
// before touching the other members.
Kept &kept() {
    static Kept k;
    return k;
}

bool before(const timespec &a, const timespec &b) {
    return a.tv_sec != b.tv_sec ? a.tv_sec < b.tv_sec : a.tv_nsec < b.tv_nsec;
}

std::optional<KeptFolder> read_folder(const fs::path &folder, const ChangeStamp &stamp) {
    // Taken before the first entry is read: a later time could make a change during the read look
    // older than the read.
    const timespec start = change_clock();
    KeptFolder read;
    read.stamp = stamp;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string entry = it->path().filename().string();
        auto [at, added] = read.first_spelling.try_emplace(lower(entry), entry);
        // Directory order is not defined, so the smallest spelling wins whatever comes first:
        // "Alt.dat" replaces "aLT.dat" because "A" sorts before "a".
        if (!added && entry < at->second)
            at->second = std::move(entry);
    }
    // The loop also ends on an error, and a partial list must not be kept as if it were whole.
    if (ec)
        return std::nullopt;
    read.settled = stamp_settled(stamp, start);
    return read;
}

} // namespace

bool ChangeStamp::operator==(const ChangeStamp &o) const {
    return device == o.device && inode == o.inode && modified.tv_sec == o.modified.tv_sec &&
           modified.tv_nsec == o.modified.tv_nsec && changed.tv_sec == o.changed.tv_sec &&
           changed.tv_nsec == o.changed.tv_nsec;
}

namespace {

std::optional<ChangeStamp> stamp_of(const fs::path &entry, mode_t type) {
    struct stat st {};
    if (::stat(entry.c_str(), &st) != 0 || (st.st_mode & S_IFMT) != type)
        return std::nullopt;
    return ChangeStamp{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
                       st.st_mtim, st.st_ctim};
}

} // namespace

std::optional<ChangeStamp> folder_stamp(const fs::path &folder) {
    return stamp_of(folder, S_IFDIR);
}

std::optional<ChangeStamp> file_stamp(const fs::path &file) {
    return stamp_of(file, S_IFREG);
}

// A finer clock would run ahead of the file times: a change after the read could still carry a
// time before read_start, and the stamp would wrongly count as settled.
timespec change_clock() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
    return now;
}

bool stamp_settled(const ChangeStamp &stamp, timespec read_start) {
    for (timespec t : {stamp.modified, stamp.changed}) {
        // A change at 100 s sharp counts as 102 s: a read at 101.5 s is not settled, one just
        // after 102 s is. t is a copy, so the stamp keeps its times.
        if (t.tv_nsec == 0)
            t.tv_sec += 2;
        if (!before(t, read_start))
            return false;
    }
    return true;
}

std::optional<std::string> spelling_in_folder(const fs::path &folder, std::string_view name) {
    // the stamp is taken before the read: a change during the read gives other times next time
    const auto stamp = folder_stamp(folder);
    if (!stamp)
        return std::nullopt;
    Kept &k = kept();
    const std::lock_guard guard(k.lock);
    const std::string key = folder.string();
    auto at = k.folders.find(key);
    if (at == k.folders.end() || !at->second.settled || !(at->second.stamp == *stamp)) {
        ++k.reads;
        auto read = read_folder(folder, *stamp);
        if (!read) {
            k.folders.erase(key);
            return std::nullopt;
        }
        // Only a new path can make the map grow, so refreshing a known one does not clear it.
        // Clearing leaves no stale iterator in use, as the next statement sets it anew.
        if (k.folders.size() >= kMaxFolders && at == k.folders.end())
            k.folders.clear();
        at = k.folders.insert_or_assign(key, std::move(*read)).first;
    }
    const auto hit = at->second.first_spelling.find(lower(name));
    if (hit == at->second.first_spelling.end())
        return std::nullopt;
    // Returned as a copy, because the list may be replaced or dropped once the lock is released.
    return hit->second;
}

void forget_folder_names(const fs::path &folder) {
    // by device and inode: the same folder may have been asked for under another spelling of its path
    const auto stamp = folder_stamp(folder.empty() ? fs::path(".") : folder);
    Kept &k = kept();
    const std::lock_guard guard(k.lock);
    // Without a stamp the folder cannot be told from the others, so everything is dropped; that
    // costs only new reads.
    std::erase_if(k.folders, [&](const auto &kept_folder) {
        return !stamp || (kept_folder.second.stamp.device == stamp->device &&
                          kept_folder.second.stamp.inode == stamp->inode);
    });
}

std::uint64_t folder_reads() {
    Kept &k = kept();
    const std::lock_guard guard(k.lock);
    return k.reads;
}

} // namespace plat
