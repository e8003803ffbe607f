// Error routine, routine trace, screen window and listing pages of the engine (mrverr.cpp).
#pragma once

#include "Program/Qel/engine/engine.h"
#include "platform/runtime/format.h"

#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace miravo {

// Reports an engine number. Negative: fatal; writes record 9999 with the number, closes the result
// file and the listing and ends the program (throws plat::ProgramEnd, next program "RUVOA.EXE").
// Positive: a warning; writes record 9000, counts it, and ends the same way once the count reaches the
// warning limit IFEHLM. A fatal end before the result file was opened still leaves "MRVDAT.123".
void mrverr(Engine &e, int number);
// The text of an engine number from the message file at path (records "(I5,A)", code page 850, the
// number's absolute value); "" when the file or the number is not there.
std::string mrverr_text(const std::string &path, int number);
// Enters a routine into the trace while the test-print switch is on: pushes its name (8 characters)
// and writes an indented trace line. A nesting level above 50 ends the run with -9900.
void Trc(Engine &e, const char *name);
// Leaves the routine entered last (pops the trace; level 1 is the floor); only with test print on.
void Trcret(Engine &e);
// Begins a listing page: the page header (version, date, titles, page number) and a fresh line budget.
void newpag(Engine &e);
// The table-head protocol of the listing. In: the line budget, the head's and the row's line counts,
// head_pending 1 when the head still has to be printed. Out: a new page when the row does not fit
// (or the head and the row do not fit while the head is pending), print_head 1 when the caller must
// print the head before the row, else 0.
void Uebctl(Engine &e, int &lines_left, int head_lines, int row_lines, int head_pending, int &print_head);
// Appends one line to the listing, only while the listing keeps its lines.
void listing_line(Engine &e, const std::string &line);
// Writes the listing collected so far into the listing file of the run folder.
void finish_listing(Engine &e);
// A line on the screen window (the calculation program's status window, else standard error).
void screen_line(Engine &e, const std::string &text);
// Writes the stage name on the screen window, only when the stage-echo switch is on.
void stage_echo(Engine &e, const char *name);
// True while the listing keeps its lines (input echo or test print on); else every line is dropped.
bool listing_kept(const Engine &e);
// Writes the records of a format (the descriptors of the listing) to the listing; formats nothing
// while the listing keeps no lines.
void listing_fmt(Engine &e, std::string_view format, std::initializer_list<plat::FmtArg> items);
void listing_fmt(Engine &e, std::string_view format, std::span<const plat::FmtArg> items);
// One row of a listing table under the head protocol: a new page and the head when the page control
// asks for them, then the row; the lines count against the page whether or not they are printed.
void table_row(Engine &e, int &head_pending, std::string_view head, int head_lines, int row_lines,
               const std::function<void()> &row);

} // namespace miravo
