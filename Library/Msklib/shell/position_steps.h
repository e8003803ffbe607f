// Steps the position screens share: what is left over from an input left with Escape, the work
// copies of an opened position, the hand-over file of the chosen position, and the name field.
#pragma once

#include "platform/runtime/text.h"

#include <string>

namespace msk {

inline constexpr const char *kShellMasks = "..\\HOQX.MSK";

// The input of the last position was left with Escape: the load-transfer binding is kept (after
// the temporary-save question) or released, the position lock and the user's claim are freed.
void finish_escaped_input();
// Copies the input file and the program's further data files of the current position into their
// work copies. Status 0, or 100 when the input file is write-protected (nothing was copied), or
// the copy's error.
void copy_work_files(int &status);
// Deletes the work copies "arb16" and "arb17" of the current folder.
void delete_transfer_work_files();
// Writes "arbi" from the current position and the shell's working fields: record 18 is folder
// `folder` of the folder table when it is 1 to 10, else the caller text (blank: one blank);
// record 19 the second text.
void write_current_arbi(const std::string &caller, int folder = 0, const std::string &second = {});
// The opened position's description into the work copy "arb0" (and the working fields); its
// print-file and result-summary flags become "0".
void description_to_work_copy();
// The name field of masks 13, 32 and 70: its cell from mask 5 (the mask is read here).
void name_field_place(int &col, int &row);
// The batch file and the last-position file of the current position (record 37 of the batch file:
// the program title, else the position's second text); false when the last-position file could
// not be written.
bool write_stapcom_and_lposn(bool title_in_37 = false);
// The name screen of a new position with its end step: true when a free name was accepted and
// "arbi" written; false for Escape or PgUp (the direct start then ends the program instead).
bool new_position_screen(bool direct);

} // namespace msk
