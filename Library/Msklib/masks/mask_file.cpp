// The line grammar of mask files: the search for a mask, its elements and separators. Only the
// first columns of a header, type or separator line are read; text lines are cut to 80 characters.
#include "Library/Msklib/masks/mask_file.h"

#include "platform/runtime/channel.h"
#include "platform/runtime/format.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <memory>

namespace msk {

MaskLineSource lines_source(const std::vector<std::string> &lines) {
    // The position is shared, so copies of the returned function continue at the same line instead
    // of each starting at the first.
    auto at = std::make_shared<std::size_t>(0);
    return [&lines, at](std::string &line) {
        if (*at >= lines.size())
            return plat::kIoEof;
        line = lines[(*at)++];
        return 0;
    };
}

// Blanks are dropped even between digits: " 1 2 " gives 12. A lone sign is refused. At most five
// characters are read, so the value fits 32 bits, and on failure it is left unchanged.
bool read_i5(std::string_view field, std::int32_t &value) {
    std::string digits;
    for (char c : field.substr(0, 5))
        if (c != ' ')
            digits += c;
    if (digits.empty()) {
        value = 0;
        return true;
    }
    std::size_t start = (digits[0] == '+' || digits[0] == '-') ? 1 : 0;
    if (start == digits.size())
        return false;
    long long v = 0;
    for (std::size_t i = start; i < digits.size(); ++i) {
        if (digits[i] < '0' || digits[i] > '9')
            return false;
        v = v * 10 + (digits[i] - '0');
    }
    value = static_cast<std::int32_t>(digits[0] == '-' ? -v : v);
    return true;
}

namespace {

bool read_word(std::string_view word, std::int32_t &value) {
    // from_chars accepts a minus but no plus, so the plus is removed first. The end check then
    // refuses a word such as "12x", of which it would read just the 12.
    if (!word.empty() && word[0] == '+')
        word.remove_prefix(1);
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    return ec == std::errc() && end == word.data() + word.size();
}

} // namespace

// Stops after N numbers without looking at the rest of the line, so text may follow a full set. "5
// 7" with N = 5 gives 5, 7, 0, 0, 0. When a word is refused, the numbers before it are already
// stored.
template <long long N>
bool read_numbers(std::string_view line, plat::Arr<std::int32_t, N> &values, std::string *bad) {
    values.fill(0);
    long long k = 0;
    std::size_t i = 0;
    while (k < N) {
        while (i < line.size() && line[i] == ' ')
            ++i;
        if (i >= line.size())
            break;
        const std::size_t j = std::min(line.find(' ', i), line.size());
        std::int32_t v = 0;
        if (!read_word(line.substr(i, j - i), v)) {
            if (bad)
                *bad = std::string(line.substr(i, j - i));
            return false;
        }
        values(++k) = v;
        i = j;
    }
    return true;
}

// The template body is in this source file, so each size used elsewhere needs its instantiation
// here; a new size without one fails to link.
template bool read_numbers<kMaskParameters>(std::string_view, plat::Arr<std::int32_t, kMaskParameters> &,
                                            std::string *);
template bool read_numbers<10>(std::string_view, plat::Arr<std::int32_t, 10> &, std::string *);
template bool read_numbers<5>(std::string_view, plat::Arr<std::int32_t, 5> &, std::string *);

int MaskFileScanner::next(std::string &line) {
    const int status = source_(line);
    // A failed read is not counted, so the line number stays at the last line that was read.
    if (status == 0)
        ++file_line_;
    // A line is at most 80 characters; the rest of a longer one is not read.
    if (line.size() > 80)
        line.resize(80);
    line_ = line;
    return status;
}

int MaskFileScanner::next_mask(std::int32_t &number) {
    std::string line;
    for (;;) {
        if (const int s = next(line); s != 0)
            return s;
        if (!line.empty() && line[0] == '#')
            break;
    }
    return read_header(number);
}

int MaskFileScanner::read_header(std::int32_t &number) {
    std::string line;
    if (const int s = next(line); s != 0)
        return s;
    return read_i5(line, number) ? 0 : plat::io_bad_data;
}

// The sign of n is ignored: -5 looks for mask 5. The search runs forward from the present
// position, so a mask already passed is not found, and an unreadable header on the way ends it
// with that error.
int MaskFileScanner::find_mask(int n) {
    const std::int32_t wanted = n < 0 ? -static_cast<std::int32_t>(n) : n;
    for (;;) {
        std::int32_t number = 0;
        if (const int s = next_mask(number); s != 0)
            return s;
        if (number == wanted)
            return 0;
    }
}

int MaskFileScanner::read_element(MaskElement &element, MaskSlots &slots) {
    std::string line;
    element = {};
    if (const int s = next(line); s != 0)
        return s;
    // Counts the type line and, below, each text line, but not the parameter line: an element with
    // three text lines adds 4.
    ++counter_;
    element.file_line = file_line_;
    std::int32_t type = 0;
    if (!read_i5(line, type))
        return plat::io_bad_data;
    element.type = type;
    element.keep = line.size() > 5 && line[5] == '*';
    if (const int s = next(line); s != 0)
        return s;
    // Stored before parsing, so slot 1 holds the line even when a number in it is bad. The first
    // text line replaces it; with p3 = 0 it stays.
    slots(1) = line;
    if (!read_numbers(line, element.par))
        return plat::io_bad_data;
    element.lines = std::clamp<int>(element.par(3), 0, kMaskTextLines);
    for (int i = 1; i <= element.lines; ++i) {
        if (const int s = next(line); s != 0)
            return s;
        ++counter_;
        // Slots past the last text line are not cleared and keep what an earlier element left, so
        // element.lines tells how many are valid.
        slots(i) = line;
    }
    return 0;
}

// The line is used up either way. After a "#" the next mask's header follows directly, so
// read_header fits there; next_mask would skip on to a later "#". On a read error the flag is not
// set.
int MaskFileScanner::read_separator(bool &ends) {
    std::string line;
    if (const int s = next(line); s != 0)
        return s;
    ends = !line.empty() && line[0] == '#';
    return 0;
}

} // namespace msk
