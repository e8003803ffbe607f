// The working storage of the input echo and the steps both halves of it share: a template block
// requested into the wide or narrow rows, rows and control lines written to the print list, values
// placed at the template's "x" placeholders.
#pragma once

#include "platform/runtime/arr.h"
#include "platform/runtime/text.h"

#include <string>
#include <string_view>

namespace qel {

struct EchoWork {
    plat::Arr<plat::Text<70>, 25> wide;               // blocks with row width 70
    plat::Arr<plat::Text<35>, 25> narrow;             // name lists with row width 35
    int L = 0, N = 0, v4 = 0, v5 = 0, v6 = 0, v7 = 0; // block values of the last request
    int print = 0;                                    // the print-list channel of the run
    int selfweight_count = 0; // loads from self-weight of the listing; kept from the last split
    // The engine's message why it took no redistribution although the input asks for one (5012
    // vertical springs, 5013 a support settlement, 5016 the deflection, 5017 a span over 12 m, 5018 a
    // load not mainly static), 0 when it took it: the echo says that none acted and why.
    int redistribution_dropped = 0;
};

extern EchoWork echo;

// The echo's steps on `echo`; the template file is "AUSQEL.TXT" on the work-file channel.
namespace echo_step {
// A block that is missing or does not fit the listing's rows throws TemplateFault
// (listing_templates.h).
void request_wide(int block);
void request_narrow(int block);
// Text line on the print channel, and a control line (text one blank unless given).
void line(std::string_view text);
void control(int code, int subcode, std::string_view text = " ");
// Row k of the wide rows, its first `length` characters.
void row(int k, int length);
// The section mark of a heading: its first `length` characters, or the whole heading (without
// trailing blanks) when that length would cut a word.
std::string_view section_mark(std::string_view heading, int length);
// Empty line, 26 0, the block, 9 N+1, the heading rows (a 30 0 line of the section mark of row 2
// for `entry` characters before it, none for 0), 13 0, the table head, 14 0. Returns the line length.
int heading_group(int block, int entry);
// Overwrites the text from its first "x" (or `mark`) on with `value`; a text without it stays.
void place(std::string &text, std::string_view value, std::string_view mark = "x");
// Blanks columns first..last (1-based) of the text.
void blank(std::string &text, int first, int last);
// Narrow row k, columns first..last.
std::string narrow(int k, int first, int last);
// A formatted row blank-filled to the width of the wide rows.
std::string padded(std::string row);
// Picture of graphics selection `selection` is named: all pictures (mode 2) or chosen one by one.
bool picture_chosen(int selection);
} // namespace echo_step

} // namespace qel
