// The text files of the beam modules, open on numbered channels: the input file, the saved output
// options and the engine input that the load list is written into. A line interface over the run
// time's channels, so that tests can hand the modules lines held in memory.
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
constexpr int kWriteFailed = 5002; // a line that could not be written (lines held in memory)
constexpr int kBadValue = 5010;    // a value that is no number of the wanted kind
constexpr int kBadCount = 5020;    // a count in the file outside its maximum
constexpr int kNotOpen = 9001;     // no file is open on the channel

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

// A channel of the run time's channel table, opened as a text file (through Openan, or by the
// caller, like the engine input "POS.MRV" that the load list is written into).
class RuntimeLines : public LineChannel {
public:
    explicit RuntimeLines(int unit) : unit_(unit) {}
    int write_line(std::string_view line) override;
    int read_line(std::string &line) override;
    int close() override;

private:
    int unit_;
};

// The channels of the beam modules: channels attached here, and else those open in the run time's
// channel table.
class BeamChannels {
public:
    void attach(int unit, std::unique_ptr<LineChannel> channel);
    LineChannel *find(int unit);
    // Closes and forgets the channel; returns its close status (0 when none was open).
    int close(int unit);
    bool is_open(int unit) { return find(unit) != nullptr; }

    // Opens a file of the work folder as a text file (mode 3: opened or created) and returns its
    // channel; a file that cannot be opened ends the program, unless status is -1 on entry (then
    // the result is channel 0 and status 1). The default is Openan on the work-file channel.
    std::function<int(std::string_view name, int &status)> open_work;

    BeamChannels();

private:
    std::map<int, std::unique_ptr<LineChannel>> open_;
};

BeamChannels &beam_channels();
// Forgets every attached channel and restores the default opening (tests).
void reset_beam_channels();

} // namespace qel
