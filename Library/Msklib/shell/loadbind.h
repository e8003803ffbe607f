// The load-transfer binding table of the current position: loading it from the position's binding
// file, saving and releasing it, the cells, their binding numbers and tags, the bound values and
// the messages of the load-transfer library. The bindings are kept in the block loadbind.
#pragma once

#include <string>
#include <string_view>

namespace msk {

// ---- set-up, saving, releasing --------------------------------------------------------------
// Binds the table: flag 0 the work copy "Arb16", nonzero the position's own kind-16 file. Nothing
// when a dimension is 0 or below. Loads the table and shows each bound cell under the name of its
// position as the load-transfer library now gives it.
void Lwinit(int flag, int supports, int loads, int reactions);
// Saves the table into the file of the flag (as for Lwinit) and frees it.
void Lwende(int flag);
// Frees the table without saving.
void Lwverw();
// For the current position's own binding file: 0 save and free, 1 load, 2 free without saving,
// 3 save and keep. Nothing without a current position.
void Lwmode(int mode);
// The table's file operations: 1 load, 0 save and free, 3 save and keep, 2 free without saving.
// A binding file that exists but cannot be read is reported and marks the table unreadable; such
// a table is never saved over the file, so the bindings in it are not lost.
void Loadbind(int mode, std::string_view file);
// The binding file of a flag: "Arb16", or the project folder and "datNNNN.016" of the position.
std::string binding_file(int flag);

// ---- cells ---------------------------------------------------------------------------------
// The cell's binding number; 0 for an index of 0 or below (or outside the table).
int Lwnumm(int support, int load, int reaction);
// Copies the record and the name of the source cell into the target cell.
void Lwkopi(int s1, int l1, int r1, int s2, int l2, int r2);
// Unbinds the cell.
void Lwloes(int support, int load, int reaction);
// A bound cell gets the lowest free binding number of its sign.
void Lwneun(int support, int load, int reaction);
// The lowest free number j >= 1 not used as -j (negative) and not used as +j (positive); a result
// stays unchanged when every j up to the table's size is used.
void Lwnrfr(int &negative, int &positive);
// The lowest free binding number of a sign: -negative for a sign below 0, else +positive.
int lowest_free_binding(int sign);
// Writes the cell's tag ("V" or "Ü" and the number's digits) so that it ends at the column,
// after blanking the whole text; nothing for an unbound cell.
void Lwkenn(std::string &text, int column, int support, int load, int reaction);

// ---- values --------------------------------------------------------------------------------
// Marker of a bound value whose load store is empty.
inline constexpr double kNoStore = 1.0E300;
// The cell's value: unchanged when unbound; stored value x factor (negative number); the factor x
// the value read from the bound position's load store (positive number), kNoStore when that store
// is empty or cannot give the value (reported). A bound position that no longer exists is reported
// and leaves the value unchanged.
void Lwreak(double &value, int support, int load, int reaction);
// Whether a cell's name is a bare position name or data-file stem: the binding file comes from
// outside, and a name with a folder in it must not lead into another folder.
bool bare_position_name(std::string_view cell_name);
// The file of the bound position's load store ("...datNNNN.017") for a cell name; empty when the
// position is not found or the name is not bare.
std::string bound_store_file(std::string_view cell_name);

// ---- messages ------------------------------------------------------------------------------
// Box of an error of the load store ("Error by Loadtransfer"); nothing for status 0.
void Lwfehl(std::string_view operation, int length, int status);

// What a status of the load-transfer library means (-4 … -1), in the library's own words; any other
// status as "Unknown error (status N)!".
std::string load_transfer_status_text(int status);
// Box of an error of the binding set ("Error by Operation with Bind Data"); nothing for status 0.
void Lbfehl(std::string_view operation, int length, int status);

} // namespace msk
