// The file primitives: replacing a file through a new one beside it, the case-insensitive lookup
// in a folder and the reading of a whole file, each with a status instead of an exception.
#include "platform/runtime/replace_file.h"

#include "platform/runtime/channel.h"
#include "platform/runtime/folder_names.h"
#include "platform/runtime/text.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace plat {

namespace {

// Numbers the temporary names of this process so that two writers never share one; it only
// counts up and needs no reset.
std::atomic<unsigned> next_serial{0};

std::string host_name() {
    char buf[256] = {};
    if (::gethostname(buf, sizeof buf - 1) != 0 || buf[0] == '\0')
        return "host";
    std::string h(buf);
    // the name goes into a file name: nothing but letters, digits, '-' and '_'
    for (char &c : h)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_'))
            c = '_';
    return h;
}

const std::string &this_host() {
    static const std::string h = host_name();
    return h;
}

// The prefix ".<name>." that every temporary name of target starts with.
std::string temp_prefix(std::string_view target_name) {
    return std::string(".").append(target_name).append(".");
}

// The process number of a temporary name of this host, whatever its target, or 0: the host and the
// numbers are the last parts of ".<name>.<host>.<pid>-<n>.neu" (a host name holds no dot).
long pid_of_own_temp(std::string_view entry) {
    const std::string host = std::string(".").append(this_host()).append(".");
    const auto at = entry.rfind(host);
    if (at == std::string_view::npos || at < 2 || !is_replacement_of(entry, entry.substr(1, at - 1)))
        return 0;
    long pid = 0;
    for (char c : entry.substr(at + host.size())) {
        if (c == '-')
            break;
        pid = pid * 10 + (c - '0');
    }
    return pid;
}

// The folders whose leftovers this process removed already (a forked child is a process of its own).
std::mutex cleaned_mutex;
std::set<std::string> cleaned_folders;
pid_t cleaned_by = 0;

// Gives the new file the old one's owner and group. Without the right to (another user's file),
// the new file stays this user's: the rename then still keeps the content whole.
void keep_owner(int fd, const struct stat &old) {
    if (old.st_uid == ::geteuid() && old.st_gid == ::getegid())
        return;
    if (::fchown(fd, old.st_uid, old.st_gid) != 0)
        return;
}

// Opens file with flags, without waiting (a pipe at the name would block the open and every read for
// ever), and refuses anything but a plain file before a byte moves. 0 with fd and st set, or the
// status (nothing left open).
int open_plain_file(const fs::path &file, int flags, int &fd, struct stat &st) {
    fd = ::open(file.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0)
        return errno == ELOOP && (flags & O_NOFOLLOW) != 0 ? kIoLinkRefused : host_error_status(errno);
    int status = 0;
    if (::fstat(fd, &st) != 0)
        status = host_error_status(errno);
    else if (!S_ISREG(st.st_mode))
        status = S_ISDIR(st.st_mode) ? kIoHostBase + EISDIR : kIoWrongForm;
    if (status != 0) {
        ::close(fd);
        fd = -1;
    }
    return status;
}

} // namespace

fs::path replacement_name(const fs::path &target) {
    const unsigned serial = next_serial++;
    return target.parent_path() / (temp_prefix(target.filename().string()) + this_host() + "." +
                                   std::to_string(::getpid()) + "-" + std::to_string(serial) + ".neu");
}

bool is_replacement_of(std::string_view entry, std::string_view target_name) {
    const std::string prefix = temp_prefix(target_name);
    if (entry.size() <= prefix.size() + 4 || entry.substr(0, prefix.size()) != prefix ||
        entry.substr(entry.size() - 4) != ".neu")
        return false;
    // ".<host>.<pid>-<n>" between them: a host, then digits, '-', digits
    const std::string_view mid = entry.substr(prefix.size(), entry.size() - prefix.size() - 4);
    const auto dot = mid.rfind('.');
    const auto dash = mid.rfind('-');
    if (dot == std::string_view::npos || dash == std::string_view::npos || dash < dot + 2 ||
        dash + 1 == mid.size())
        return false;
    for (std::size_t k = dot + 1; k < mid.size(); ++k)
        if (k != dash && !std::isdigit(static_cast<unsigned char>(mid[k])))
            return false;
    return true;
}

void clean_stale_replacements(const fs::path &target) {
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    {
        // what a killed run left lies there before this program's first replacement in the folder
        const std::lock_guard lock(cleaned_mutex);
        if (cleaned_by != ::getpid()) {
            cleaned_folders.clear();
            cleaned_by = ::getpid();
        }
        if (!cleaned_folders.insert(folder.string()).second)
            return;
    }
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const long pid = pid_of_own_temp(it->path().filename().string());
        // a process of this host that no longer runs cannot finish its rename
        if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
            std::error_code rm;
            fs::remove(it->path(), rm); // removes a link itself, never its target
        }
    }
}

Replacement::~Replacement() {
    abandon();
}

int Replacement::begin(const fs::path &target) {
    abandon();
    first_error_ = 0;
    target_ = target;
    struct stat st {};
    const bool exists = ::lstat(target.c_str(), &st) == 0;
    if (exists && S_ISLNK(st.st_mode))
        return kIoLinkRefused;
    if (exists && S_ISDIR(st.st_mode))
        return kIoHostBase + EISDIR;
    if (exists && !S_ISREG(st.st_mode))
        return kIoWrongForm; // a device or a pipe is written, never replaced
    // a write-protected file stays as it is: the rename would replace it regardless of its rights
    if (exists && ((st.st_mode & S_IWUSR) == 0 || ::access(target.c_str(), W_OK) != 0))
        return kIoDenied;
    clean_stale_replacements(target);
    temp_ = replacement_name(target);
    const mode_t mode = exists ? (st.st_mode & 07777) : 0666;
    const int fd = ::open(temp_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0) {
        const int err = errno;
        temp_.clear();
        return host_error_status(err);
    }
    // the old file's owner where this process may give it, then its rights exactly, whatever the
    // umask
    if (exists)
        keep_owner(fd, st);
    if (exists && ::fchmod(fd, st.st_mode & 07777) != 0) {
        const int err = errno;
        ::close(fd);
        fs::remove(temp_);
        temp_.clear();
        return host_error_status(err);
    }
    f_ = ::fdopen(fd, "w+b");
    if (!f_) {
        const int err = errno;
        ::close(fd);
        std::error_code ec;
        fs::remove(temp_, ec);
        temp_.clear();
        return host_error_status(err);
    }
    return 0;
}

int Replacement::write(std::string_view bytes) {
    if (!f_)
        return first_error_ != 0 ? first_error_ : kIoNotOpen;
    if (first_error_ == 0 && std::fwrite(bytes.data(), 1, bytes.size(), f_) != bytes.size())
        first_error_ = host_error_status(errno);
    return first_error_;
}

int Replacement::commit() {
    if (!f_)
        return first_error_ != 0 ? first_error_ : kIoNotOpen;
    // the last bytes reach the disk only at the flush and the close: a full disk may show only now
    int st = first_error_;
    if (std::fflush(f_) != 0 && st == 0)
        st = host_error_status(errno);
    // a flush done through stream() may have failed unseen: the stream keeps its error mark, while
    // the bytes it could not write are gone from the buffer
    if (std::ferror(f_) && st == 0)
        st = host_error_status(errno != 0 ? errno : EIO);
    if (std::fclose(f_) != 0 && st == 0)
        st = host_error_status(errno);
    f_ = nullptr;
    if (st == 0 && ::rename(temp_.c_str(), target_.c_str()) != 0)
        st = host_error_status(errno);
    if (st != 0) {
        std::error_code ec;
        fs::remove(temp_, ec);
    }
    forget_folder_names(target_.parent_path()); // the rename may fall in the step of the last read
    temp_.clear();
    first_error_ = st;
    return st;
}

void Replacement::abandon() {
    if (f_) {
        std::fclose(f_);
        f_ = nullptr;
    }
    if (!temp_.empty()) {
        std::error_code ec;
        fs::remove(temp_, ec);
        temp_.clear();
    }
}

int replace_file(const fs::path &target, std::string_view bytes) {
    Replacement r;
    if (int st = r.begin(target))
        return st;
    r.write(bytes);
    return r.commit();
}

int append_file(const fs::path &target, std::string_view bytes) {
    int fd = -1;
    struct stat st {};
    int status = open_plain_file(target, O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW, fd, st);
    if (status != 0)
        return status;
    if (st.st_size == 0)
        forget_folder_names(target.parent_path()); // may have been made just now
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            status = host_error_status(n < 0 ? errno : ENOSPC);
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    // what a failed append wrote goes again; should even that fail, the status still says so
    if (status != 0 && ::ftruncate(fd, st.st_size) != 0)
        status = host_error_status(errno);
    if (::close(fd) != 0 && status == 0)
        status = host_error_status(errno);
    return status;
}

LockFile::LockFile(const fs::path &lock_file) {
    fd_ = ::open(lock_file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd_ < 0) {
        status_ = host_error_status(errno);
        return;
    }
    forget_folder_names(lock_file.parent_path());
    while (::flock(fd_, LOCK_EX) != 0) {
        if (errno != EINTR) {
            status_ = host_error_status(errno);
            ::close(fd_);
            fd_ = -1;
            return;
        }
    }
}

LockFile::~LockFile() {
    if (fd_ >= 0) {
        ::flock(fd_, LOCK_UN);
        ::close(fd_);
    }
}

fs::path lock_file_of(const fs::path &file) {
    return file.parent_path() / std::string(".").append(file.filename().string()).append(".lock");
}

std::optional<fs::path> find_in_folder(const fs::path &folder, std::string_view name) {
    std::error_code ec;
    if (name.empty())
        return std::nullopt;
    if (fs::symlink_status(folder / std::string(name), ec).type() != fs::file_type::not_found && !ec)
        return folder / std::string(name);
    // the spelling in capitals comes first in sort order of all spellings: when it is there, the
    // folder need not be read
    const std::string capitals = upper(name);
    if (fs::symlink_status(folder / capitals, ec).type() != fs::file_type::not_found && !ec)
        return folder / capitals;
    const auto spelling = spelling_in_folder(folder, name);
    if (!spelling)
        return std::nullopt;
    return folder / *spelling;
}

int slurp(const fs::path &file, std::string &bytes) {
    bytes.clear();
    int fd = -1;
    struct stat st {};
    if (const int status = open_plain_file(file, O_RDONLY, fd, st))
        return status;
    char buf[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buf, sizeof buf);
        if (got == 0)
            break;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            const int err = errno;
            ::close(fd);
            bytes.clear();
            return host_error_status(err);
        }
        bytes.append(buf, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return 0;
}

std::optional<std::string> slurp(const fs::path &file) {
    std::string bytes;
    if (slurp(file, bytes) != 0)
        return std::nullopt;
    return bytes;
}

} // namespace plat
