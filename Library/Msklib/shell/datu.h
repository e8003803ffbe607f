// Position data files and the position list: data-file names, copies between the project folder
// and the work copies, the list in memory with its 400-byte rows, and the position description.
#pragma once

#include "platform/runtime/arr.h"
#include "platform/runtime/text.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace msk {

using Description = plat::Arr<plat::Text<66>, 25>;

// "dat", the number in four digits, ".", the kind in three digits (11 of 14 characters).
void Posnsr(int posnr, int kind, plat::Text<14> &name);
// Work-copy name "arb" and the kind (4 to 6 characters).
std::string work_copy_name(int kind);
// Direction 1: data file of the project folder to its work copy; 2: back. Status 0 or the copy's
// error; 100 for a read-only data file in the program that writes the version (elsewhere the
// program ends with a message).
void Datu(int posnr, int kind, int direction, int &status);
void Ldatena(int &status);
// Why the position's input file did not reach its work copy, after Ldatena gave status:
// "Positionsdatei dat0001.001 nicht vorhanden" or "... nicht kopiert, Status n".
std::string position_input_not_taken(int status);
void Sdatena(int &status);

// Takes the size of the project's position list and clears the switches (start-up).
void plannf();
// Loads the list for owner 1 (writer) or 2 (reader): 0, -1 when it was loaded already, or an
// error number (a list whose size is no multiple of 400 or that cannot be read).
int Plnlad(int owner);
// Releases the list for the owner: 0, -1 when none is loaded. The writer writes back the rows it
// changed, over the list as it is on disk now, under a lock file, so other programs' rows stay.
int Plnfre(int owner);
int rows_in_list();
// Writes the list back (writer), frees it, re-reads the folder file and loads the list again.
void Plnneu();
void Plnakt();
// Loads a list from a named file (folder 0) without the switches; frees it.
int Plnnam(int name_length, std::string_view name);
void Plnweg();

// Builds and stores row `row` (in the list in memory when loaded, else directly in the file).
void Plwr(int row, int channel, const plat::Text<20> &kinds, const plat::Arr<std::int16_t, 15> &pint,
          const plat::Arr<float, 15> &preal, plat::Text<50> &field1, plat::Text<50> &field2,
          const plat::Text<34> &text34, const plat::Text<16> &pname, const plat::Text<5> &prgid);
// Reads row `row`; damaged dates become "undefined" and the input file's date. Returns text A, B
// and the dates through the fields; status kIoEof-like -1 when the row is not in the list.
int Plrr(int row, int channel, plat::Text<20> &kinds, plat::Arr<std::int16_t, 15> &pint,
         plat::Arr<float, 15> &preal, plat::Text<50> &field1, plat::Text<50> &field2, plat::Text<34> &text34,
         plat::Text<16> &pname, plat::Text<5> &prgid);
// Texts A and B and the two dates of the last row read by Plrr or to be written by Plwr are kept
// in mskrun.last_row.

// Position description: from the data file name (folder 2) or "arb0" (folder 4), and back. The
// writers give status 0, or the error of a write that failed (shown in a box, the old file kept).
void Dat0(int channel, const plat::Text<14> &name, Description &lines, int &status, int spare);
void Datarl(int channel, Description &lines, int &status);
void Datsw(int channel, const plat::Text<14> &name, const Description &lines, int &status);
void Datarw(int channel, const Description &lines, int &status);

} // namespace msk

namespace msk {

// The description editor: masks 301 (labels) and 300 (the table) of the framework mask file, the
// 25 lines of 66 characters edited row after row, each with the row above as its default. Escape
// ends it; the last field exit code is left in commal.iexit.
void Datbed(Description &lines);

} // namespace msk
