// The engine's result file of one run, read once into memory, and the walk through its record groups
// by which every listing and picture of the output program takes the records it needs.
#pragma once

#include "Program/Qel/files/mrvdat_records.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <type_traits>
#include <vector>

namespace qel {

// How the reading of the file ended. Only a file read to its end byte is whole; the records before
// a cut or a damaged place are kept, so a listing can say how far the engine's results go.
enum class ResultFile {
    whole,     // head byte, every record of 144 bytes, the end byte and nothing after it
    cut,       // the file stops without its end byte (inside a record or between two)
    damaged,   // a wrong head byte, a broken frame, a record of another length, bytes after the end
    unreadable // the file could not be read at all
};

// The code of the record that ends a run with a fatal error (its IW(1) the message number). A
// combination line of the engine input is echoed under the same code with IW(1) = W(1) = 9999: that
// record is a note of the input, not an end, and is passed over like a warning.
inline constexpr int kFatalRecord = MessageRecord::kFatal;
inline constexpr int kFirstWarningCode = MessageRecord::kCode;
bool is_combination_echo(const ResultRecord &r);

struct RunResults {
    std::vector<ResultRecord> records; // every whole record, in file order
    ResultFile end = ResultFile::unreadable;
    bool loaded = false;  // read (or set by a test) in this run
    int fatal_at = 0;     // 1-based index of the record of a fatal end, 0 for none
    int fatal_number = 0; // its message number (IW(1))
    int fatal_code = 0;   // its record code
    std::string why;      // German text of a cut or damaged end, for the listing

    // The engine ended in order and every record is there.
    bool sound() const { return end == ResultFile::whole && fatal_at == 0; }
};

// Reads the framed result file into `out` (replacing what it held). Returns out.end.
ResultFile read_run_results(const std::filesystem::path &file, RunResults &out);
// The same from the bytes of a file (tests, fuzzing).
ResultFile read_run_results_from(const std::string &bytes, RunResults &out);

// The results of the running program: loaded once by the run (load_run_results) and walked by every
// routine; tests fill it directly.
RunResults &run_results();
// Opens "MRVDAT.123" of the work folder (folder 4) as the run's result file: a missing file ends the
// program inside Openan with its error box; the bytes are read once and kept for the whole run.
void load_run_results();
void reset_run_results();
// The calculation's run marker "RV4CHK" is left in the work folder (folder 4): the engine did not
// end in order, so a result file beside it, however whole, is an earlier run's.
bool run_marker_left();

// How a group of records ended.
enum class GroupEnd {
    other_code, // a record of another code below 9000 (the reader stands on it)
    end_of_file,
    read_error, // the records stop at a cut or damaged place of the file
    stopped     // the caller stopped taking records (a full list)
};

// The group rule over the records in memory. A reader that wants the records of code k passes over
// every record of another code up to the first one of code k; from then on it takes each record of
// code k, passes over each record of code 9000 or more, and ends the group at the first record of
// any other code (where it then stands, so a following group may start with it), at the end of the
// file or at a read error. rewind() is the reopening of the file.
class GroupReader {
public:
    explicit GroupReader(const RunResults &results) : results_(&results) {}
    GroupReader() : results_(&run_results()) {}

    // Takes the group of `code` from where the reader stands: take(record) for each of its records;
    // a take that returns false stops the group there (the reader stays after that record).
    template <typename Take> GroupEnd group(int code, Take &&take);
    // The same with each record taken as the record struct R (of R's own code unless `code` is given).
    template <class R, typename Take> GroupEnd group_as(Take &&take) { return group_as<R>(R::kCode, take); }
    template <class R, typename Take> GroupEnd group_as(int code, Take &&take) {
        return group(code, [&](const ResultRecord &r) { return take(from_record<R>(r)); });
    }

    // The next record of any code (nullptr at the end), for readers that need no group.
    const ResultRecord *next();
    void rewind() { at_ = 0; }
    std::size_t position() const { return at_; }
    const RunResults &results() const { return *results_; }
    // How the records end where the reader ran out of them.
    GroupEnd end_of_records() const {
        return results_->end == ResultFile::whole ? GroupEnd::end_of_file : GroupEnd::read_error;
    }

private:
    const RunResults *results_;
    std::size_t at_ = 0;
};

template <typename Take> GroupEnd GroupReader::group(int code, Take &&take) {
    const auto &recs = results_->records;
    while (at_ < recs.size() && recs[at_].kenn != code)
        ++at_;
    while (at_ < recs.size()) {
        const ResultRecord &r = recs[at_];
        if (r.kenn != code && r.kenn < kFirstWarningCode)
            return GroupEnd::other_code;
        ++at_;
        if (r.kenn != code)
            continue;
        if constexpr (std::is_same_v<decltype(take(r)), bool>) {
            if (!take(r))
                return GroupEnd::stopped;
        } else {
            take(r);
        }
    }
    return end_of_records();
}

// A group ended in order (by another code or at the end of a whole file).
inline bool group_complete(GroupEnd e) {
    return e == GroupEnd::other_code || e == GroupEnd::end_of_file || e == GroupEnd::stopped;
}

} // namespace qel
