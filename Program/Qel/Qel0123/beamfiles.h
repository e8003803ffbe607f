// The text files of the beam modules, open on numbered channels: the input file, the saved output
// options and the engine input that the load list is written into. A small table of channels with
// a line interface, so the framework's own channels can be plugged in behind it.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qel {

// Statuses of a line operation, as the run time reports them: 0 done, -1 end of file, above 0 an
// error number.
constexpr int kEndOfFile = -1;
constexpr int kWriteFailed = 5002;
constexpr int kBadValue = 5010; // a value that is no number of the wanted kind
constexpr int kBadCount = 5020; // a count in the file outside its maximum

// One sequential text file: lines without their line ends.
class LineChannel {
public:
    virtual ~LineChannel() = default;
    virtual int write_line(std::string_view line) = 0;
    virtual int read_line(std::string &line) = 0;
    virtual int close() = 0;
};

// Lines held in memory. Tests use it directly; a write can be made to fail from a given line on.
class MemoryLines : public LineChannel {
public:
    MemoryLines() = default;
    explicit MemoryLines(std::vector<std::string> lines) : lines_(std::move(lines)) {}
    int write_line(std::string_view line) override;
    int read_line(std::string &line) override;
    int close() override {
        closed_ = true;
        return 0;
    }

    std::vector<std::string> &lines() { return lines_; }
    bool closed() const { return closed_; }
    int fail_write_from = -1; // 0-based line number from which writes fail, -1 never

private:
    std::vector<std::string> lines_;
    std::size_t next_ = 0;
    bool written_ = false;
    bool closed_ = false;
};

// A channel that another owner keeps (tests look at the lines after the channel was closed).
class BorrowedLines : public LineChannel {
public:
    explicit BorrowedLines(LineChannel &c) : c_(c) {}
    int write_line(std::string_view line) override { return c_.write_line(line); }
    int read_line(std::string &line) override { return c_.read_line(line); }
    int close() override { return c_.close(); }

private:
    LineChannel &c_;
};

// A host file read at once when opened; what is written goes to a new file beside it that
// replaces the old one when the channel is closed, so a failed write never destroys the old file.
class HostFileLines : public LineChannel {
public:
    explicit HostFileLines(std::string path) : path_(std::move(path)) {}
    // Opens with mode 3: the file is read when it exists, else created empty. Returns a status.
    int open();
    int write_line(std::string_view line) override;
    int read_line(std::string &line) override;
    int close() override;

private:
    std::string path_;
    MemoryLines mem_;
    bool written_ = false;
    bool ok_ = true;
};

// A channel of the run time's channel table, opened as a text file by its owner (the engine input
// "POS.MRV" that the load list is written into, or a file the caller opened and hands to the reader).
class RuntimeLines : public LineChannel {
public:
    explicit RuntimeLines(int unit) : unit_(unit) {}
    int write_line(std::string_view line) override;
    int read_line(std::string &line) override;
    int close() override;

private:
    int unit_;
};

// The channel table of the beam modules: channels attached here, and else those open in the run
// time's channel table.
class BeamChannels {
public:
    void attach(int unit, std::unique_ptr<LineChannel> channel);
    LineChannel *find(int unit);
    // Closes and forgets the channel; returns its close status (0 when none was open).
    int close(int unit);
    bool is_open(int unit) { return find(unit) != nullptr; }

    // Opens a file of the work folder as a text file with mode 3 and returns its channel, or 0
    // with status set when it cannot be opened. The default looks the name up in `work_dir`
    // without regard to case and uses channel `work_unit`.
    std::function<int(std::string_view name, int &status)> open_work;
    std::string work_dir = ".";
    int work_unit = 10;

    BeamChannels();

private:
    std::map<int, std::unique_ptr<LineChannel>> open_;
};

BeamChannels &beam_channels();
// Closes every channel and restores the default opening (tests).
void reset_beam_channels();

} // namespace qel
