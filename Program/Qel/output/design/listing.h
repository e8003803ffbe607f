// The steps every design listing shares: template blocks kept as copies (a listing holds several at
// once), lines and control lines of the print list, values placed at the templates' placeholders,
// the choices of the output options and the concrete index.
#pragma once

#include "Program/Qel/output/abexku.h"
#include "platform/runtime/arr.h"
#include "platform/runtime/text.h"

#include <string>
#include <string_view>
#include <vector>

namespace qel::design {

// One template block of "AUSQEL.TXT": its rows (1-based) and header values.
struct Block {
    std::vector<std::string> rows; // rows 1..N, each of the block's line length L
    int L = 0, N = 0, v4 = 0, v5 = 0;
    const std::string &row(int k) const;
};
// Fetches a block; `rows` blank rows at least, so that a short block of another template file
// only leaves placeholders unfilled.
Block fetch(int block, int rows = 0);

// A text line on the listing channel, and a control line (text one blank unless given).
void line(int unit, std::string_view text);
void control(int code, int subcode, std::string_view text = " ");
// Empty line, 26 0, the block, 9 N+1, its title lines (a 30 0 line with the first `entry`
// characters of line 2 before it, none for 0), 13 0, its head lines, 14 0.
Block heading(int unit, int block, int entry);
// (15, 0) and (26, 1): the end of a table.
void table_end();

// Column (1-based) of the first `mark` in the text, 0 when there is none.
int column_of(std::string_view text, std::string_view mark);
// Overwrites the text from column `column` on with `value` (nothing for column 0); the text grows
// with blanks where the value reaches beyond it.
void put(std::string &text, int column, std::string_view value);
// Blanks columns first..last.
void blank(std::string &text, int first, int last);
// The row blank-filled or cut to `width` characters.
std::string fit(std::string row, int width);

// Text choice a and graphics choice b (already turned into the output program's codes: 0 none,
// 1 short, 2 long or all, 3 selection) and whether selection n of either is on (value 1 or 4).
int text_choice();
int graph_choice();
bool text_selected(int n);
bool graph_selected(int n);
// Concrete index 1..5 of the grades 15, 25, 35, 45, 55; another grade counts as 1.
int concrete_index();
// The mark of a rule code of the design: " #*&$" by nint(code) + 1, a blank outside 0..4.
char rule_mark(double code);

} // namespace qel::design

namespace qel::design {

// The special points and design ranges of the beam (Abexku), shared by the bending and shear rows.
struct SpecialPoints {
    PointReals P;
    PointInts KIND, SPAN;
    SpanRanges SEG;
    int N = 0;
    // Whether abscissa x of span S is a special point under the rule `mode` (0 bending, K the
    // record's span; otherwise shear).
    bool at(int mode, double x, int S, int K) const;
};
// Builds the list with room for 600 points; extension 1 adds haunch ends, loads and the points of
// the largest reinforcement.
void build_special_points(SpecialPoints &s, int extension);

// A picture reference in the print list: a blank line, (23, 4), (24, 12), (25, 0, the picture's
// name), (23, 2).
void picture_reference(int unit, const plat::Text<8> &prefix, int number);

// The shear part of the design listing: the shear table, the flag pass for picture 104 and its
// reference, the deep-beam note and the closing note.
void shear_part(int unit, const plat::Text<8> &prefix, const SpecialPoints &special);

} // namespace qel::design
