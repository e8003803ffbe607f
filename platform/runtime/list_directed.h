// Free-format (list-directed) records: values separated by blanks or commas, read over as many lines
// as the items need, and written as one line that starts with a blank. The input file of the beam
// programs, "RUVAUS.DFT", pasted numbers and the engines' screen lines use them.
#pragma once

#include "format.h"

#include <string>
#include <string_view>

namespace plat {

// Reads the items, starting with a new record and going on over further records as needed; the
// rest of the last record used is skipped. Values are separated by blanks, a comma (with blanks
// around it) or a line end. "r*v" stands for r times v, an empty value (",,", "r*") leaves its item
// unchanged, and "/" ends the read with the remaining items unchanged. Reals take an optional sign,
// point and exponent ("1.5E-3", "1.5D-3", "1.5-3"); texts are quoted ('...' or "...", a doubled
// quote stands for itself) or a word without blanks, commas and slashes; logicals are T, F, .TRUE.
// and .FALSE.. Returns io_ok, io_end (the file ended before the items were read; items read so far
// keep their values) or io_bad_data (a value that does not fit its item).
int list_read(RecordSource &source, std::span<const FmtRef> items);
int list_read(RecordSource &source, FmtRefs items);

// The same from one text (an internal read); running out of values gives io_end.
int list_read(std::string_view text, std::span<const FmtRef> items);
int list_read(std::string_view text, FmtRefs items);
template <std::size_t N> int list_read(const Text<N> &text, FmtRefs items) {
    return list_read(text.view(), items);
}

// One free-format record: a leading blank, then the items; numbers are separated by one blank from
// their neighbours, texts stand as they are. Integers are written in full, reals in the shortest
// form that reads back as the same value ("25.0", "0.15", "1.0E+20"), logicals as T and F. A line
// is continued on a new line (again after a blank) before a number that would pass column 80.
void list_write(RecordSink &sink, std::span<const FmtArg> items);
void list_write(RecordSink &sink, FmtArgs items);
// The lines of one record (usually one).
std::vector<std::string> list_lines(std::span<const FmtArg> items);
std::vector<std::string> list_lines(FmtArgs items);

} // namespace plat
