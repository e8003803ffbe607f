// Free-format records of the beam's text files, read and written through the run time's
// list-directed transfer on a line channel. A record is one write of its values; a read takes them
// from a new line on, over line ends if need be, and skips the rest of the last line it used.
#pragma once

#include "Program/Qel/Qel0123/beamfiles.h"
#include "platform/runtime/format.h"

#include <span>
#include <string>
#include <vector>

namespace qel {

// A text channel of the run time as the source and sink of the list-directed transfer; keeps the
// first failure.
class LineRecords : public plat::RecordSource, public plat::RecordSink {
public:
    explicit LineRecords(int unit) : unit_(unit) {}
    bool get_record(std::string &bytes) override;
    void put_record(std::string_view bytes) override;
    int status() const { return status_; }
    // Lines taken so far: the number of the line a read stopped on.
    int lines() const { return lines_; }

private:
    int unit_;
    int status_ = 0;
    int lines_ = 0;
};

// Writes records; every call returns the status of the write (0, or the channel's error).
class RecordWriter {
public:
    explicit RecordWriter(int unit) : lines_(unit) {}
    int write(std::span<const plat::FmtArg> items);
    int write(plat::FmtArgs items) {
        return write(std::span<const plat::FmtArg>(items.begin(), items.size()));
    }

private:
    LineRecords lines_;
};

// Reads records; every call returns 0, -1 when the file ended before the items were read, or an
// error number (a value that does not fit its item, or the channel's error).
class RecordReader {
public:
    explicit RecordReader(int unit) : lines_(unit) {}
    int read(std::span<const plat::FmtRef> items);
    int read(plat::FmtRefs items) { return read(std::span<const plat::FmtRef>(items.begin(), items.size())); }
    int lines() const { return lines_.lines(); }

private:
    LineRecords lines_;
};

// One free-format line of a message, as a list-directed write makes it.
std::string free_line(plat::FmtArgs items);

// One record of a file's record list (Program/Qel/files/arb1_records.h): the writer writes the
// items' values, the reader reads into them.
inline int record(RecordWriter &out, plat::FmtArgs items) {
    return out.write(items);
}
inline int record(RecordReader &in, plat::FmtRefs items) {
    return in.read(items);
}

} // namespace qel
