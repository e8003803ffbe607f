// Numbered channels of the run time: a table from channel number to open file, in one of the three
// file forms (text lines, framed binary records, fixed direct-access records). Every read and write
// returns a status: 0 done, kIoEof at the end of the file, a positive error number otherwise.
#pragma once

#include "platform/runtime/arr.h"
#include "platform/runtime/text.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// Status numbers of the channel layer (0 is success).
inline constexpr int kIoEof = -1;           // end of file reached (also: no record there)
inline constexpr int kIoDenied = 6414;      // the file exists but the open was refused (permissions, busy)
inline constexpr int kIoNotOpen = 9001;     // the channel is not open
inline constexpr int kIoFraming = 9002;     // damaged or truncated framed record / missing head byte
inline constexpr int kIoShortRecord = 9003; // the record holds fewer bytes than the items asked for
inline constexpr int kIoExists = 9004;      // open "NEW" on an existing file
inline constexpr int kIoWrongForm = 9005;   // operation does not fit the channel's form or access
inline constexpr int kIoBadRecord = 9006;   // direct access: record number below 1 or record too long
inline constexpr int kIoInUse = 9007;       // open on a channel that is already open
inline constexpr int kIoPathRefused = 9008; // the legacy path is too long or leaves its folder
inline constexpr int kIoNotReady = 9009;    // the drive letter of the legacy path is not configured
inline constexpr int kIoLinkRefused = 9010; // the file to be replaced is a link (or a link was planted)
inline constexpr int kIoHostBase = 10000;   // kIoHostBase + errno for any other host error

enum class OpenMode { New = 1, Old = 2, Unknown = 3 };
enum class Form { Text = 1, Binary = 2 };
enum class Access { Direct = 1, Sequential = 2, Append = 3 };

struct OpenSpec {
    OpenMode mode = OpenMode::Unknown;
    Form form = Form::Text;
    Access access = Access::Sequential;
    std::size_t record_length = 0; // bytes per record, direct access only
};

// Builds the bytes of one record from typed items: little-endian integers of 2 and 4 bytes, IEEE
// reals of 4 and 8 bytes, texts as their bytes (blank-padded or cut to a width when one is given).
class RecordOut {
public:
    RecordOut &i16(std::int16_t v);
    RecordOut &i32(std::int32_t v);
    RecordOut &f32(float v);
    RecordOut &f64(double v);
    RecordOut &text(std::string_view s);
    RecordOut &text(std::string_view s, std::size_t width);
    template <std::size_t N> RecordOut &text(const Text<N> &fixed) { return text(fixed.view()); }
    RecordOut &raw(std::string_view bytes);
    // One item by its type, and whole arrays in storage order (the first index fastest).
    RecordOut &item(std::int16_t v) { return i16(v); }
    RecordOut &item(std::int32_t v) { return i32(v); }
    RecordOut &item(float v) { return f32(v); }
    RecordOut &item(double v) { return f64(v); }
    template <std::size_t N> RecordOut &item(const Text<N> &t) { return text(t.view()); }
    template <class T, long long Lo, long long Hi> RecordOut &items(const ArrB<T, Lo, Hi> &a) {
        for (const T &v : a)
            item(v);
        return *this;
    }
    template <class T, long long N1, long long N2> RecordOut &items(const Arr2<T, N1, N2> &a) {
        for (std::size_t k = 0; k < a.size(); ++k)
            item(a.data()[k]);
        return *this;
    }
    const std::string &bytes() const { return bytes_; }
    std::size_t size() const { return bytes_.size(); }

private:
    std::string bytes_;
};

// Takes typed items from the bytes of one record in order. A read past the record's end leaves the
// item unchanged and marks the reader short (status() gives kIoShortRecord); the rest of a record
// longer than the items is simply not read.
class RecordIn {
public:
    explicit RecordIn(std::string_view bytes) : bytes_(bytes) {}
    RecordIn &i16(std::int16_t &v);
    RecordIn &i32(std::int32_t &v);
    RecordIn &f32(float &v);
    RecordIn &f64(double &v);
    RecordIn &text(char *dst, std::size_t width);
    template <std::size_t N> RecordIn &text(Text<N> &fixed) { return text(fixed.data(), N); }
    RecordIn &text(std::string &dst, std::size_t width);
    RecordIn &item(std::int16_t &v) { return i16(v); }
    RecordIn &item(std::int32_t &v) { return i32(v); }
    RecordIn &item(float &v) { return f32(v); }
    RecordIn &item(double &v) { return f64(v); }
    template <std::size_t N> RecordIn &item(Text<N> &t) { return text(t); }
    template <class T, long long Lo, long long Hi> RecordIn &items(ArrB<T, Lo, Hi> &a) {
        for (T &v : a)
            item(v);
        return *this;
    }
    template <class T, long long N1, long long N2> RecordIn &items(Arr2<T, N1, N2> &a) {
        for (std::size_t k = 0; k < a.size(); ++k)
            item(a.data()[k]);
        return *this;
    }
    bool ok() const { return !short_; }
    int status() const { return short_ ? kIoShortRecord : 0; }
    std::size_t remaining() const { return bytes_.size() - pos_; }

private:
    bool take(void *dst, std::size_t n);
    std::string_view bytes_;
    std::size_t pos_ = 0;
    bool short_ = false;
};

class Channel; // one open file (channel.cpp)

// A text file held in memory, for tests: attached to a unit it is an open sequential text channel
// whose records are its lines, and its owner reads the lines the program wrote after the close.
// It behaves as a file rewritten through a new one: a write after reading k lines cuts the rest, and
// a write that fails (from line fail_write_from on, as on a full disk) keeps the old lines and makes
// the close return the error.
struct MemoryFile {
    std::vector<std::string> lines;
    bool closed = false;
    long fail_write_from = -1;          // 0-based line from which writes fail; -1 never
    int fail_status = kIoHostBase + 28; // the status of such a write (ENOSPC)
};
class MemoryChannel; // a memory file open on a unit (channel.cpp)

// The table of open channels. Channel numbers are any int; opening an open channel is refused.
// Sequential writing makes the written record the last one (the rest of the file is cut), as the
// legacy run time did; a framed file that was written gets its end byte when it is closed.
class ChannelTable {
public:
    ChannelTable();
    ~ChannelTable();
    ChannelTable(const ChannelTable &) = delete;
    ChannelTable &operator=(const ChannelTable &) = delete;

    // Opens the host file on the channel. Returns 0 or an error number (nothing opened then). A
    // file that is not there is written beside its name and takes it only at a close that went
    // through: until then, and after a failed write or a kill, there is no file under the name.
    int open(int unit, const std::filesystem::path &host, const OpenSpec &how);
    // Closes the channel, keeping the file; writes the end byte of a written framed file. Closing a
    // channel that is not open is no error (returns 0).
    int close(int unit);
    // Closes every channel (a program's main before it ends or chains), except those kept for an
    // explicit close: they are dropped, so a file rewritten on them stays as it was.
    void close_all();
    // What the channel writes takes the file's place only through close(unit): a program that ends
    // before (an error, a fault) leaves the old file, never the part it wrote.
    void keep_unless_closed(int unit);
    // Closes the channel without its writes taking the file's place: a file being replaced stays as
    // it was (a writer that found its data unfit halfway). Direct writes into a file that is not
    // being replaced are in it already.
    void drop(int unit);
    // Opens the memory file on the unit (kIoInUse when the unit is open, else 0).
    int attach_memory(int unit, std::shared_ptr<MemoryFile> file);
    bool is_open(int unit) const;
    const std::filesystem::path *host_path(int unit) const;

    // Sequential records: a text line (written with CR LF, read up to LF, a CR before it dropped)
    // or a framed binary record, depending on the channel's form.
    int write_record(int unit, std::string_view bytes);
    int write_record(int unit, const RecordOut &rec) { return write_record(unit, rec.bytes()); }
    int read_record(int unit, std::string &bytes);
    // Text channels: bytes without the line end; the next record continues the same line.
    int write_partial(int unit, std::string_view bytes);
    // Direct access, record n >= 1. A record shorter than the record length is padded with blanks
    // on write; a read past the end fills blanks and returns kIoEof (partly there: kIoShortRecord).
    // After a failed write or a failed replace_at_close every write returns that failure.
    int write_direct(int unit, long recno, std::string_view bytes);
    int write_direct(int unit, long recno, const RecordOut &rec) {
        return write_direct(unit, recno, rec.bytes());
    }
    int read_direct(int unit, long recno, std::string &bytes);
    // Sends the records still in the buffer to the file: a write the disk refuses fails here and
    // not only at the close. Returns 0 or the channel's (remembered) failure.
    int flush(int unit);
    // Back to the first record of a sequential channel.
    int rewind(int unit);
    // From now on the writes of the channel go into a new file beside its file, which takes the
    // file's place at the close only when every write went through; until then the old file stays
    // whole. The new file starts with the old one's bytes (keep; an appending channel writes on
    // after them) or empty, so a file opened to be made anew is made anew even when nothing is
    // written. Returns 0 or why the new file cannot be
    // made (remembered: the close then reports it and keeps the old file). A memory file: 0.
    int replace_at_close(int unit, bool keep);

private:
    Channel *find(int unit) const;
    MemoryChannel *find_memory(int unit) const;
    std::map<int, std::unique_ptr<Channel>> open_;
    std::map<int, std::unique_ptr<MemoryChannel>> memory_;
    std::set<int> kept_;
};

// The channel table of the running program, one for the whole run; close_all() empties it.
ChannelTable &channels();

// The status number of a host error (errno): kIoDenied for a refused access, else kIoHostBase + err.
int host_error_status(int err);

// A short German text (code page 850) for a status number, for messages ("Dateiende", ...).
std::string channel_status_text(int status);

} // namespace plat
