// Parts of the full-window viewer that the picture tool uses directly: the settings taken from the
// lines of a settings file, and the play-back of metafile lines already read.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace msk {

// Truncated towards zero and held at +-2^30, for values read from a picture.
int trunc_int(double v);
// The lines of a text file, LF or CR LF ended.
std::vector<std::string> split_lines(std::string_view bytes);
// The lines of a metafile record of the code: a text 3 (code, count, text), a skipped record 0 four,
// any other two (code and argument line).
int metafile_record_lines(int code);
// Where a metafile is cut, as the 1-based number of its last line, or 0 when it is whole: the two
// header lines, then records each with all of its lines (walked as the viewers walk them) up to the
// end record 10 or the end of the file, and the last line ended. A writer stopped by a full disk or
// a kill leaves a file that ends inside a line or inside a record.
std::size_t metafile_cut_at(std::string_view bytes);
// Settings lines 1-5 and 14 of "bconf" into the viewer state; false when a line lacks its numbers.
bool settings_from_lines(const std::vector<std::string> &lines);
// The per-call start of the viewer (name, text-size mode, strokes, colour, solid line).
void bsausg_start(std::string_view name);
// The picture rectangle and the starting state of one play-back.
void bsmeta_begin();
// Plays the metafile lines (the two header lines first) into the picture rectangle.
void bsmeta_play(const std::vector<std::string> &lines);

} // namespace msk
