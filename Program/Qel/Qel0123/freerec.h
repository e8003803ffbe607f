// Free-format records of the beam's text files: one record is one write of its values, blank
// separated; a read takes its values from a new line on, over line ends if need be, and skips the
// rest of the last line it used.
#pragma once

#include "Program/Qel/Qel0123/beamfiles.h"

#include <string>

namespace qel {

// Builds one record and writes it as one line.
class RecordWriter {
public:
    explicit RecordWriter(LineChannel &c) : c_(c) {}
    RecordWriter &i(int v);
    RecordWriter &r(float v);
    // Writes the record; returns the status of the write.
    int end();

    template <typename... T> int write(T... v) {
        (put(v), ...);
        return end();
    }

private:
    void put(int v) { i(v); }
    void put(float v) { r(v); }
    LineChannel &c_;
    std::string line_;
};

// Reads the values of records. `begin` starts a record at a new line; `get` takes the next value.
class RecordReader {
public:
    explicit RecordReader(LineChannel &c) : c_(c) {}
    void begin();
    int get(int &v);
    int get(float &v);

    // One record into the given items; stops at the first failing value and returns its status.
    template <typename... T> int read(T &...v) {
        begin();
        int st = 0;
        ((st = st == 0 ? get(v) : st), ...);
        return st;
    }

private:
    // The next value's text; empty for a null value. Returns a status.
    int next_token(std::string &tok, bool &null);
    LineChannel &c_;
    std::string line_;
    std::size_t pos_ = 0;
    bool have_line_ = false;
    bool ended_ = false; // a slash ended the record: the remaining items keep their values
    int repeat_ = 0;     // remaining repeats of r*value
    std::string rep_tok_;
    bool rep_null_ = false;
};

// Shortest text that reads back as the same 32-bit real, always with a decimal point or exponent.
std::string real_text(float v);

} // namespace qel
