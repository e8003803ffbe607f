// Numbered channels of the run time: opens files in the three file forms, reads and writes their
// records and keeps the framed files' head and end bytes right. Host errors become status numbers.
#include "platform/runtime/channel.h"

#include "platform/runtime/framing.h"
#include "platform/runtime/replace_file.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace plat {

namespace {

// Holds a stream's lock for a run of unlocked reads.
class StreamLock {
public:
    explicit StreamLock(std::FILE *f) : f_(f) { ::flockfile(f_); }
    ~StreamLock() { ::funlockfile(f_); }
    StreamLock(const StreamLock &) = delete;
    StreamLock &operator=(const StreamLock &) = delete;

private:
    std::FILE *f_;
};

int host_error(int err) {
    return host_error_status(err);
}

template <class T> void put_le(std::string &out, T v) {
    unsigned char b[sizeof(T)];
    std::memcpy(b, &v, sizeof(T));
    if constexpr (std::endian::native == std::endian::big)
        std::reverse(b, b + sizeof(T));
    out.append(reinterpret_cast<const char *>(b), sizeof(T));
}

} // namespace

// ---- typed items ---------------------------------------------------------------------------

RecordOut &RecordOut::i16(std::int16_t v) {
    return put_le(bytes_, v), *this;
}
RecordOut &RecordOut::i32(std::int32_t v) {
    return put_le(bytes_, v), *this;
}
RecordOut &RecordOut::f32(float v) {
    return put_le(bytes_, v), *this;
}
RecordOut &RecordOut::f64(double v) {
    return put_le(bytes_, v), *this;
}
RecordOut &RecordOut::text(std::string_view s) {
    return bytes_.append(s), *this;
}
RecordOut &RecordOut::text(std::string_view s, std::size_t width) {
    bytes_.append(s.substr(0, std::min(width, s.size())));
    if (s.size() < width)
        bytes_.append(width - s.size(), ' ');
    return *this;
}
RecordOut &RecordOut::raw(std::string_view bytes) {
    return bytes_.append(bytes), *this;
}

bool RecordIn::take(void *dst, std::size_t n) {
    if (short_ || bytes_.size() - pos_ < n) {
        short_ = true;
        return false;
    }
    std::memcpy(dst, bytes_.data() + pos_, n);
    if constexpr (std::endian::native == std::endian::big)
        std::reverse(static_cast<unsigned char *>(dst), static_cast<unsigned char *>(dst) + n);
    pos_ += n;
    return true;
}

RecordIn &RecordIn::i16(std::int16_t &v) {
    return take(&v, 2), *this;
}
RecordIn &RecordIn::i32(std::int32_t &v) {
    return take(&v, 4), *this;
}
RecordIn &RecordIn::f32(float &v) {
    return take(&v, 4), *this;
}
RecordIn &RecordIn::f64(double &v) {
    return take(&v, 8), *this;
}

RecordIn &RecordIn::text(char *dst, std::size_t width) {
    if (short_ || bytes_.size() - pos_ < width) {
        short_ = true;
        return *this;
    }
    std::memcpy(dst, bytes_.data() + pos_, width);
    pos_ += width;
    return *this;
}

RecordIn &RecordIn::text(std::string &dst, std::size_t width) {
    std::string tmp(width, ' ');
    text(tmp.data(), width);
    if (!short_)
        dst = std::move(tmp);
    return *this;
}

// ---- one open file -------------------------------------------------------------------------

class Channel : public framing::ByteInput {
public:
    Channel(std::FILE *f, std::filesystem::path path, OpenSpec how, bool read_only, bool existed, bool linked,
            std::unique_ptr<Replacement> fresh)
        : f_(f), path_(std::move(path)), spec_(how), read_only_(read_only), existed_(existed),
          linked_(linked), repl_(std::move(fresh)) {}
    ~Channel() override {
        // Never closed: a replacement drops its new content and the old file stays.
        if (repl_)
            f_ = nullptr;
        if (f_)
            std::fclose(f_);
    }

    std::size_t read(char *dst, std::size_t n) override { return std::fread(dst, 1, n, f_); }
    void unread_one() override { std::fseek(f_, -1, SEEK_CUR); }

    bool sequential() const { return spec_.access != Access::Direct; }
    bool framed() const { return spec_.form == Form::Binary && sequential(); }

    // Rewriting an existing file sequentially goes into a new file beside it, which takes the old
    // one's place only when the channel is closed and every write went through: a program that
    // stops halfway or a full disk leaves the old file whole. The records before the write position
    // are carried over first. A linked name or a folder that cannot be written is refused rather
    // than rewritten in place, where a kill would leave the file cut.
    int begin_replacement(long pos) {
        if (!existed_ || spec_.access != Access::Sequential || repl_)
            return 0;
        return replace_from(pos);
    }

    // The writes go into a new file beside this one from now on, whatever the file's access; it
    // starts with the old file's bytes or empty.
    int replace_at_close(bool keep) {
        if (repl_)
            return 0;
        if (read_only_)
            return failed(kIoDenied);
        if (linked_)
            return failed(kIoLinkRefused);
        long size = 0;
        if (keep && (std::fseek(f_, 0, SEEK_END) != 0 || (size = std::ftell(f_)) < 0))
            return failed(host_error(errno));
        if (int st = replace_from(size))
            return failed(st);
        writing_ = false;
        position_unknown();
        // an appending channel writes on after the last record, the others from the first
        const int at = spec_.access == Access::Append     ? seek_append()
                       : std::fseek(f_, 0, SEEK_SET) != 0 ? host_error(errno)
                                                          : 0;
        return at != 0 ? failed(at) : 0;
    }

    // Starts the new file with the first pos bytes of the old one and writes on there.
    int replace_from(long pos) {
        struct stat st {};
        if (!linked_ && ::stat(path_.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
            return 0; // a device or a pipe has no old content to keep: written as it is
        auto repl = std::make_unique<Replacement>();
        if (int st = repl->begin(path_))
            return st;
        std::FILE *out = repl->stream();
        bool ok = std::fseek(f_, 0, SEEK_SET) == 0;
        char buf[8192];
        for (long left = pos; ok && left > 0;) {
            const std::size_t want = static_cast<std::size_t>(std::min<long>(left, sizeof buf));
            const std::size_t got = std::fread(buf, 1, want, f_);
            ok = got == want && std::fwrite(buf, 1, got, out) == got;
            left -= static_cast<long>(got);
        }
        position_unknown();
        if (!ok) {
            const int st = host_error(errno != 0 ? errno : EIO);
            std::fseek(f_, pos, SEEK_SET);
            return st;
        }
        std::fclose(f_);
        f_ = out;
        repl_ = std::move(repl);
        return 0;
    }

    // The stream was moved by a seek of its own: the next read looks for the head again and the
    // next direct write seeks.
    void position_unknown() {
        past_head_ = false;
        direct_at_ = -1;
    }

    // A write that failed: remembered, so that the close keeps the old file and reports it.
    int failed(int st) {
        if (failure_ == 0)
            failure_ = st;
        return st;
    }

    // Before a sequential write: the record written becomes the last one.
    int start_write() {
        // remembered like any failed write: the close then says the file was not written
        if (read_only_)
            return failed(kIoDenied);
        if (linked_)
            return failed(kIoLinkRefused);
        if (failure_ != 0)
            return failure_;
        if (!writing_) {
            const long pos = std::ftell(f_);
            if (pos < 0 || std::fseek(f_, pos, SEEK_SET) != 0 || std::fflush(f_) != 0)
                return failed(host_error(errno));
            if (int st = begin_replacement(pos))
                return failed(st); // refused: the close says so, the file stays as it was
            if (::ftruncate(fileno(f_), pos) != 0)
                return failed(host_error(errno));
            if (framed() && pos == 0 && std::fputc(framing::kHead, f_) == EOF)
                return failed(host_error(errno));
            writing_ = true;
            written_ = true;
        }
        return 0;
    }

    // Before a sequential read: leave writing mode (a read after a write reads from here on).
    int start_read() {
        if (writing_) {
            if (std::fseek(f_, 0, SEEK_CUR) != 0)
                return host_error(errno);
            writing_ = false;
        }
        // Reads only move on: once past the head byte, the position need not be asked again.
        if (framed() && !past_head_) {
            if (std::ftell(f_) == 0) {
                const int st = framing::read_head(*this);
                if (st != 0)
                    return st == kIoEof ? kIoEof : kIoFraming;
            }
            past_head_ = true;
        }
        return 0;
    }

    int write_record(std::string_view bytes) {
        if (!sequential())
            return kIoWrongForm;
        if (int st = start_write())
            return st;
        if (framed()) {
            const std::string blocks = framing::frame_record(bytes);
            if (std::fwrite(blocks.data(), 1, blocks.size(), f_) != blocks.size())
                return failed(host_error(errno));
        } else {
            if (std::fwrite(bytes.data(), 1, bytes.size(), f_) != bytes.size() ||
                std::fwrite("\r\n", 1, 2, f_) != 2)
                return failed(host_error(errno));
        }
        return 0;
    }

    int write_partial(std::string_view bytes) {
        if (!sequential() || framed())
            return kIoWrongForm;
        if (int st = start_write())
            return st;
        if (std::fwrite(bytes.data(), 1, bytes.size(), f_) != bytes.size())
            return failed(host_error(errno));
        return 0;
    }

    int read_record(std::string &bytes) {
        bytes.clear();
        if (!sequential())
            return kIoWrongForm;
        if (int st = start_read())
            return st;
        if (framed())
            return framing::read_record(*this, bytes);
        int c;
        bool any = false;
        {
            const StreamLock lock(f_); // once for the record, not once per byte
            while ((c = ::getc_unlocked(f_)) != EOF && c != '\n') {
                any = true;
                bytes.push_back(static_cast<char>(c));
            }
        }
        if (c == '\n') {
            if (!bytes.empty() && bytes.back() == '\r')
                bytes.pop_back();
            return 0;
        }
        if (std::ferror(f_))
            return host_error(errno);
        if (!bytes.empty() && bytes.back() == '\r')
            bytes.pop_back();
        return any ? 0 : kIoEof;
    }

    // Text records of a direct file carry CR LF after their fixed length, so the file stays readable.
    std::size_t stride() const { return spec_.record_length + (spec_.form == Form::Text ? 2 : 0); }

    // A record number whose byte position a file offset cannot hold is no record.
    bool valid_recno(long recno) const {
        return recno >= 1 && static_cast<unsigned long>(recno - 1) <=
                                 static_cast<unsigned long>(std::numeric_limits<long>::max()) / stride();
    }

    int write_direct(long recno, std::string_view bytes) {
        if (sequential())
            return kIoWrongForm;
        if (read_only_)
            return failed(kIoDenied);
        if (linked_)
            return failed(kIoLinkRefused);
        // after a failure (a write, or the new file of replace_at_close) nothing more goes in: the
        // close reports it, and a file being replaced is left as it was
        if (failure_ != 0)
            return failure_;
        if (!valid_recno(recno) || bytes.size() > spec_.record_length)
            return kIoBadRecord;
        std::string rec(bytes);
        rec.resize(spec_.record_length, ' ');
        if (spec_.form == Form::Text)
            rec += "\r\n";
        // The record right after the one written last goes on in the stream's buffer; any other
        // place seeks, which sends the buffer on. A write the disk refuses fails here, at a later
        // seek or flush, or at the latest at the close: each is remembered and the close reports it.
        const long at = static_cast<long>((recno - 1) * stride());
        if ((at != direct_at_ && std::fseek(f_, at, SEEK_SET) != 0) ||
            std::fwrite(rec.data(), 1, rec.size(), f_) != rec.size()) {
            direct_at_ = -1;
            return failed(host_error(errno));
        }
        direct_at_ = at + static_cast<long>(rec.size());
        return 0;
    }

    int read_direct(long recno, std::string &bytes) {
        bytes.assign(spec_.record_length, ' ');
        if (sequential())
            return kIoWrongForm;
        if (!valid_recno(recno))
            return kIoBadRecord;
        if (direct_at_ >= 0) {
            // the records still in the buffer go to the file before the read, their error kept
            direct_at_ = -1;
            if (std::fflush(f_) != 0)
                return failed(host_error(errno));
        }
        if (std::fseek(f_, static_cast<long>((recno - 1) * stride()), SEEK_SET) != 0)
            return host_error(errno);
        const std::size_t got = std::fread(bytes.data(), 1, spec_.record_length, f_);
        if (got == spec_.record_length)
            return 0;
        if (std::ferror(f_))
            return host_error(errno);
        std::fill(bytes.begin() + static_cast<long>(got), bytes.end(), ' ');
        return got == 0 ? kIoEof : kIoShortRecord;
    }

    int rewind() {
        if (!sequential())
            return kIoWrongForm;
        writing_ = false;
        position_unknown();
        return std::fseek(f_, 0, SEEK_SET) == 0 ? 0 : host_error(errno);
    }

    // Puts an appending channel after its last record: a framed file's end byte is written again
    // at the close, so the position is on it.
    int seek_append() {
        position_unknown();
        if (std::fseek(f_, 0, SEEK_END) != 0)
            return host_error(errno);
        const long size = std::ftell(f_);
        if (framed() && size > 0) {
            if (std::fseek(f_, -1, SEEK_END) != 0)
                return host_error(errno);
            const int c = std::fgetc(f_);
            std::fseek(f_, c == framing::kEnd ? size - 1 : size, SEEK_SET);
        }
        return 0;
    }

    int flush() {
        if (failure_ == 0 && std::fflush(f_) != 0)
            return failed(host_error(errno));
        return failure_;
    }

    // Closes the file. A rewrite takes the old file's place only when every write, the end byte
    // and the close went through; otherwise the old file stays and the first error is returned.
    int close() {
        int st = failure_;
        if (st == 0 && framed() && written_) {
            if (!writing_)
                st = start_write();
            if (st == 0 && std::fputc(framing::kEnd, f_) == EOF)
                st = host_error(errno);
        }
        if (repl_) {
            f_ = nullptr; // the replacement closes its own stream
            if (st != 0)
                repl_->mark_failed(st);
            st = repl_->commit();
            repl_.reset();
            return st;
        }
        if (std::fflush(f_) != 0 && st == 0)
            st = host_error(errno);
        if (std::fclose(f_) != 0 && st == 0)
            st = host_error(errno);
        f_ = nullptr;
        return st;
    }

    const std::filesystem::path &path() const { return path_; }

private:
    std::FILE *f_;
    std::filesystem::path path_;
    OpenSpec spec_;
    bool read_only_;
    bool existed_;                      // the file was there before the open
    bool linked_;                       // the name is a link: read through it, never written
    std::unique_ptr<Replacement> repl_; // the new file being written in its place, if any
    int failure_ = 0;                   // the first failed write: the close keeps the old file
    bool writing_ = false;              // the last sequential operation was a write
    bool written_ = false;              // a record was written since the open
    bool past_head_ = false;            // a framed file's position is known to lie after its head
    long direct_at_ = -1;               // after a direct write: where the next one goes, else -1
};

// ---- a memory file open on a unit ----------------------------------------------------------

class MemoryChannel {
public:
    explicit MemoryChannel(std::shared_ptr<MemoryFile> file) : file_(std::move(file)) {
        file_->closed = false;
    }

    int write_record(std::string_view bytes) {
        if (int st = start_write())
            return st;
        file_->lines.push_back(partial_ + std::string(bytes));
        partial_.clear();
        return 0;
    }
    int write_partial(std::string_view bytes) {
        if (int st = start_write())
            return st;
        partial_ += bytes;
        return 0;
    }
    int read_record(std::string &bytes) {
        bytes.clear();
        finish_writing();
        if (next_ >= file_->lines.size())
            return kIoEof;
        bytes = file_->lines[next_++];
        return 0;
    }
    int rewind() {
        finish_writing();
        next_ = 0;
        return 0;
    }
    int close() {
        finish_writing();
        if (failure_ != 0)
            file_->lines = old_; // the old content stays
        file_->closed = true;
        return failure_;
    }

private:
    int start_write() {
        if (failure_ != 0)
            return failure_;
        if (!writing_) {
            if (!written_)
                old_ = file_->lines;
            file_->lines.resize(next_); // the written record becomes the last one
            writing_ = written_ = true;
        }
        if (file_->fail_write_from >= 0 && static_cast<long>(file_->lines.size()) >= file_->fail_write_from)
            return failure_ = file_->fail_status;
        return 0;
    }
    void finish_writing() {
        if (!writing_)
            return;
        if (!partial_.empty())
            file_->lines.push_back(partial_);
        partial_.clear();
        next_ = file_->lines.size();
        writing_ = false;
    }

    std::shared_ptr<MemoryFile> file_;
    std::vector<std::string> old_; // the lines before the first write
    std::string partial_;          // a line begun by partial writes
    std::size_t next_ = 0;
    bool writing_ = false;
    bool written_ = false;
    int failure_ = 0;
};

// ---- the table -----------------------------------------------------------------------------

ChannelTable::ChannelTable() = default;
ChannelTable::~ChannelTable() {
    close_all();
}

Channel *ChannelTable::find(int unit) const {
    auto it = open_.find(unit);
    return it == open_.end() ? nullptr : it->second.get();
}

MemoryChannel *ChannelTable::find_memory(int unit) const {
    auto it = memory_.find(unit);
    return it == memory_.end() ? nullptr : it->second.get();
}

int ChannelTable::attach_memory(int unit, std::shared_ptr<MemoryFile> file) {
    if (find(unit) || find_memory(unit))
        return kIoInUse;
    memory_[unit] = std::make_unique<MemoryChannel>(std::move(file));
    return 0;
}

int ChannelTable::open(int unit, const std::filesystem::path &host, const OpenSpec &how) {
    if (find(unit) || find_memory(unit))
        return kIoInUse;
    if (how.access == Access::Direct && how.record_length == 0)
        return kIoBadRecord;
    std::error_code ec;
    const auto st = std::filesystem::status(host, ec);
    const bool exists = std::filesystem::exists(st);
    if (exists && std::filesystem::is_directory(st))
        return kIoHostBase + EISDIR;
    if (how.mode == OpenMode::New && exists)
        return kIoExists;
    if (how.mode == OpenMode::Old && !exists)
        return kIoHostBase + ENOENT;

    std::FILE *f = nullptr;
    bool read_only = false;
    std::unique_ptr<Replacement> fresh;
    if (!exists) {
        // A new file is written beside its name as well and takes it at the close: a failed write
        // or a kill leaves no cut file under the name, only a temporary the next writer removes.
        fresh = std::make_unique<Replacement>();
        if (int st = fresh->begin(host))
            return st;
        f = fresh->stream();
    } else {
        f = std::fopen(host.c_str(), "r+b");
        if (!f && (errno == EACCES || errno == EROFS)) {
            // A read-only file can still be read; writes are refused later.
            f = std::fopen(host.c_str(), "rb");
            read_only = f != nullptr;
        }
    }
    if (!f)
        return host_error(errno);
    struct stat lst {};
    const bool linked = exists && ::lstat(host.c_str(), &lst) == 0 && S_ISLNK(lst.st_mode);
    auto ch = std::make_unique<Channel>(f, host, how, read_only, exists, linked, std::move(fresh));
    if (how.access == Access::Append) {
        if (int s = ch->seek_append())
            return s;
    }
    open_[unit] = std::move(ch);
    return 0;
}

int ChannelTable::close(int unit) {
    if (auto m = memory_.find(unit); m != memory_.end()) {
        const int st = m->second->close();
        memory_.erase(m);
        return st;
    }
    kept_.erase(unit);
    auto it = open_.find(unit);
    if (it == open_.end())
        return 0;
    const int st = it->second->close();
    open_.erase(it);
    return st;
}

void ChannelTable::close_all() {
    while (!memory_.empty())
        close(memory_.begin()->first);
    for (int unit : kept_)
        open_.erase(unit); // never closed: a rewrite drops its new file
    kept_.clear();
    while (!open_.empty())
        close(open_.begin()->first);
}

void ChannelTable::keep_unless_closed(int unit) {
    if (find(unit))
        kept_.insert(unit);
}

void ChannelTable::drop(int unit) {
    kept_.erase(unit);
    memory_.erase(unit);
    open_.erase(unit); // never closed: a rewrite drops its new file
}

bool ChannelTable::is_open(int unit) const {
    return find(unit) != nullptr || find_memory(unit) != nullptr;
}

const std::filesystem::path *ChannelTable::host_path(int unit) const {
    const Channel *ch = find(unit);
    return ch ? &ch->path() : nullptr;
}

int ChannelTable::write_record(int unit, std::string_view bytes) {
    if (MemoryChannel *m = find_memory(unit))
        return m->write_record(bytes);
    Channel *ch = find(unit);
    return ch ? ch->write_record(bytes) : kIoNotOpen;
}

int ChannelTable::read_record(int unit, std::string &bytes) {
    if (MemoryChannel *m = find_memory(unit))
        return m->read_record(bytes);
    Channel *ch = find(unit);
    if (!ch) {
        bytes.clear();
        return kIoNotOpen;
    }
    return ch->read_record(bytes);
}

int ChannelTable::write_partial(int unit, std::string_view bytes) {
    if (MemoryChannel *m = find_memory(unit))
        return m->write_partial(bytes);
    Channel *ch = find(unit);
    return ch ? ch->write_partial(bytes) : kIoNotOpen;
}

int ChannelTable::write_direct(int unit, long recno, std::string_view bytes) {
    if (find_memory(unit))
        return kIoWrongForm;
    Channel *ch = find(unit);
    return ch ? ch->write_direct(recno, bytes) : kIoNotOpen;
}

int ChannelTable::read_direct(int unit, long recno, std::string &bytes) {
    if (find_memory(unit)) {
        bytes.clear();
        return kIoWrongForm;
    }
    Channel *ch = find(unit);
    if (!ch) {
        bytes.clear();
        return kIoNotOpen;
    }
    return ch->read_direct(recno, bytes);
}

int ChannelTable::replace_at_close(int unit, bool keep) {
    if (find_memory(unit))
        return 0;
    Channel *ch = find(unit);
    return ch ? ch->replace_at_close(keep) : kIoNotOpen;
}

int ChannelTable::flush(int unit) {
    if (find_memory(unit))
        return 0; // a memory file fails at its write
    Channel *ch = find(unit);
    return ch ? ch->flush() : kIoNotOpen;
}

int ChannelTable::rewind(int unit) {
    if (MemoryChannel *m = find_memory(unit))
        return m->rewind();
    Channel *ch = find(unit);
    return ch ? ch->rewind() : kIoNotOpen;
}

int host_error_status(int err) {
    switch (err) {
    case EACCES:
    case EPERM:
    case EROFS:
    case EBUSY:
    case ETXTBSY:
        return kIoDenied;
    default:
        return kIoHostBase + err;
    }
}

ChannelTable &channels() {
    static ChannelTable table;
    return table;
}

namespace {

// The host errors a user meets with files, in the users' language; the rest as the host says them.
std::string host_error_text(int err) {
    switch (err) {
    case ENOSPC:
    case EDQUOT:
        return "kein Platz auf dem Datentr\x84ger";
    case EFBIG: // the process may write no larger file (ulimit -f), whatever room the disk has
        return "Dateigr\x94\xe1"
               "engrenze des Prozesses erreicht";
    case EISDIR:
        return "an der Stelle der Datei steht ein Ordner";
    case ENOENT:
        return "Datei oder Ordner nicht vorhanden";
    case ENOTDIR:
        return "ein Teil des Pfades ist kein Ordner";
    case EIO:
        return "Ein-/Ausgabefehler des Datentr\x84gers";
    default:
        return std::strerror(err);
    }
}

} // namespace

std::string channel_status_text(int status) {
    switch (status) {
    case 0:
        return "in Ordnung";
    case kIoEof:
        return "Dateiende erreicht";
    case kIoDenied:
        return "Zugriff verweigert";
    case kIoNotOpen:
        return "Kanal nicht offen";
    case kIoFraming:
        return "Datei besch\x84"
               "digt (Satzrahmen)";
    case kIoShortRecord:
        return "Satz zu kurz";
    case kIoExists:
        return "Datei existiert bereits";
    case kIoWrongForm:
        return "Zugriffsart passt nicht zur Datei";
    case kIoBadRecord:
        return "ung\x81"
               "ltige Satznummer oder Satzl\x84"
               "nge";
    case kIoInUse:
        return "Kanal bereits belegt";
    case kIoPathRefused:
        return "Pfad zu lang oder unzul\x84"
               "ssig";
    case kIoNotReady:
        return "Laufwerk nicht bereit";
    case kIoLinkRefused:
        return "Datei ist ein Verweis (nicht ersetzt)";
    default:
        break;
    }
    if (status > kIoHostBase)
        return host_error_text(status - kIoHostBase);
    return "Fehler " + std::to_string(status);
}

} // namespace plat
