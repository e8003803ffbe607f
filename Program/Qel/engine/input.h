// The engine input "POS.MRV": the scanner (wertin.cpp), set-up and control blocks (dimbal.cpp), and
// the readers of sections, supports, spans, loads and options (queinp.cpp, laginp.cpp, stbinp.cpp,
// laainp.cpp, stolod.cpp, ergste.cpp).
#pragma once

#include "Program/Qel/engine/engine.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace miravo {

// The scanner state: the file's lines, the block index of the 32 keywords, the line number and the
// value table of the last value line read.
struct Scanner {
    std::vector<std::string> lines;
    Arr<int, 32> kodanf{}, kodend{}; // first and last line of each keyword's block; 0 = absent
    int kodakt = 0, zeilnr = 0;      // current block, lines read so far
    Arr<double, 100> wert{};         // the numbers of the line
    Arr<int, 100> wpos{};            // their item positions
    Arr<std::string, 50> wtext{};    // the words of the line
    Arr<int, 50> tpos{};             // their item positions
    int nwert = 0, ntext = 0;
    int istat = 0;               // 1 word only, 2 word and values, 3 values, -7 end of block
    bool trailing_comma = false; // the line ended with a comma: its last number is that empty item
};

// Pre-scans the whole file once: the line range of every keyword's block.
void inprep(Engine &e, Scanner &s);
// Positions the scanner behind the keyword line of a block: ifehl 0 when the block exists, 1 when it
// is absent. A keyword the table does not know, or a keyword line that does not scan as one, is the
// fatal kErrCodeWord.
void inposi(Engine &e, Scanner &s, const char *keyword, int &ifehl);
// Reads the next value line of the current block into the value tables and sets istat (-7 at the end
// of the block). Fatal: an item longer than 25 characters (-2), more than 100 numbers (-3), more than
// 50 words (-4), a number that does not read (-5).
void wertin(Engine &e, Scanner &s);
// Ends the run when the value line just read holds more numbers than its block reads (max_numbers;
// the empty item after a trailing comma does not count) or a word at an item position other than
// `words`, where the block reads a number: fatal kErrLineItems or kErrWordForNumber, after the screen
// window has named the line. A decimal comma ("10,000") shows here as one number too many.
void check_items(Engine &e, const Scanner &s, int max_numbers, std::initializer_list<int> words = {});
// Ends the run as check_items does when one of the numbers first..last of the line (those present;
// the block does not read them) is not 0.
void check_unread(Engine &e, const Scanner &s, int first, int last);
// Reads one item as a number ("(F25.0)": 1.5E3, 2D-1, 1.5+3); a bad number is the fatal -5.
void Wdeco(Engine &e, const std::string &item, double &wert1);
// Calls the block readers in their fixed order: sections, supports, spans, loads, options.
void eingab(Engine &e, Scanner &s);
// Set-up: opens the input, sets the defaults and reads START, OPTION, INTERN, TEXT and STEUER; writes
// the banner and records 0, 10, 20. Ends with fatal numbers -1003 .. -1016 on bad control values.
void dimbal(Engine &e, Scanner &s);
// Reads QUERS into the section table (record 30 per section).
void queinp(Engine &e, Scanner &s);
// Section values and co-acting widths of span ifeld.
void qwcalc(Engine &e, int ifeld);
// Reads LAGER and STUETZE: support kinds, springs, fixity, settlements, columns (record 60).
void laginp(Engine &e, Scanner &s);
// Reads FELDER (or FELD) and OEFFNUNG: span shapes, sections, divisions, openings (records 50, 55).
void stbinp(Engine &e, Scanner &s);
// Reads ALAST: ordinate triples G, P, S per line (record 70). A load case other than 0 or the span's
// own is the fatal kErrLoadCase.
void laainp(Engine &e, Scanner &s);
// Reads SLAST: whole-span loads and settlements (record 80), load case as in laainp.
void lasinp(Engine &e, Scanner &s);
// Stores `count` load rows of kind typ for spans first..last into the load pool (cbela); lcase the
// given load case. A load that starts beyond its span is the fatal kErrLoadOutside, a full pool -4500.
void Stolod(Engine &e, int typ, int count, const Arr2<double, 7, 4> &rows, int first, int last, int lcase);
// Words of a load record of kind typ 1..9 (0 for another kind).
int lbeleg(int typ);
// Moves the relieving parts of the live loads into the permanent column, per ordinate.
void negvl(Engine &e);
// Reads KOMBIN (one record 9999 per line; switches the superposition to its combination variant).
void kmbinp(Engine &e, Scanner &s);
// Reads DURBIE and RISSE (records 90, 85).
void dbiinp(Engine &e, Scanner &s);
// Reads the output and option blocks and decides whether the redistribution stays allowed.
void ergste(Engine &e, Scanner &s);

} // namespace miravo
