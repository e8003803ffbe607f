// The line grammar of mask files, once for the mask reader and the checker tool: the search for a
// mask by its number, the elements (type line, parameter line, text lines) and the separator
// lines. Nothing is drawn here; the reader carries the elements out, the checker reports them.
#pragma once

#include "platform/runtime/arr.h"
#include "platform/runtime/text.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace msk {

inline constexpr int kMaskParameters = 15; // numbers read from a parameter line
inline constexpr int kMaskTextLines = 24;  // text lines an element can hold
inline constexpr int kMaskLists = 10;      // pull-down lists kept per mask

// Next line of the file without its line end: 0, plat::kIoEof at the end, or an error number.
using MaskLineSource = std::function<int(std::string &line)>;
// The lines of a file read before, one by one (the lines must outlive the source).
MaskLineSource lines_source(const std::vector<std::string> &lines);

using MaskSlots = plat::Arr<plat::Text<80>, kMaskTextLines>;

// One element as read: its type and keep mark, p1 ... p15 and the number of text lines read.
struct MaskElement {
    int type = 0;
    bool keep = false;
    plat::Arr<std::int32_t, kMaskParameters> par{};
    int lines = 0;     // text lines read into the slots: p3 held to 0 ... 24
    int file_line = 0; // line of the file that holds the type line
};

// Integer of an I5 field: blanks ignored, an all-blank field is 0. false for any other character
// or a number beyond 32 bits.
bool read_i5(std::string_view field, std::int32_t &value);

// The blank-separated integers of a line into values 1 ... max; missing ones stay 0. false when a
// word is no integer (or does not fit 32 bits); `bad` then holds the word.
template <long long N>
bool read_numbers(std::string_view line, plat::Arr<std::int32_t, N> &values, std::string *bad = nullptr);

class MaskFileScanner {
public:
    explicit MaskFileScanner(MaskLineSource source) : source_(std::move(source)) {}

    // Reads on to the header line of mask n: 0 found, plat::kIoEof when the file ends first, else
    // the error number of the line that cannot be read.
    int find_mask(int n);
    // Reads on to the next "#" line and the header after it: its number in `number` (0, kIoEof or
    // an error as above).
    int next_mask(std::int32_t &number);
    // Reads the header line itself (after the "#" that ended the mask before).
    int read_header(std::int32_t &number);
    // Reads one element: the type line, the parameter line into slot 1, then the text lines into
    // slots 1 ... p3 (at most 24). 0, kIoEof or an error number.
    int read_element(MaskElement &element, MaskSlots &slots);
    // Reads the separator after an element: `ends` when it begins with "#" (the mask ends).
    int read_separator(bool &ends);

    // Type lines and text lines read in the element loop (the count the read-error message names).
    int counter() const { return counter_; }
    // Lines of the file read so far.
    int file_line() const { return file_line_; }
    // The line last read, for reports.
    const std::string &last_line() const { return line_; }

private:
    int next(std::string &line);
    MaskLineSource source_;
    std::string line_;
    int counter_ = 0;
    int file_line_ = 0;
};

} // namespace msk
