// The position shell of the input program: the position main mask with its branches (new
// position, open or copy, batch run, show a listing), the direct start with a position name, the
// saving of a position, and the claim that marks who has a position open.
#pragma once

#include "platform/runtime/text.h"

namespace msk {

// The position main mask. Reads the state word and the field exit code of commal left by the last
// input; returns with the state word 1 (new position), 3 (open a position), 5 (print its input) or
// 9 and above (nothing to do), or ends the program by chaining (batch run, listing, Escape).
void Mask();

// The direct start with the command-line argument `name` (16 characters, "XXXXXXXXXXXXXXXX" = a
// new position without a name). Returns with the state word 1, 3 or 5, or stops the program
// (plat::ProgramEnd without a next program). A new name is replaced by the used-argument marker,
// so the next pass of the main loop ends the program.
void Modifi(plat::Text<16> &name);

// Saves the current position: the work files back to the project folder, its description, the
// position record with the dates, and frees the claim. status: 0, the first failure of a file
// operation (the save then stops before anything is deleted), or kSaveRefused when another user
// holds the position (nothing is saved; the work files stay).
void Pabspr(int &status);
inline constexpr int kSaveRefused = 200;

// The claim of a position (text A of its row in the list in memory): whether it is free or this
// user's, taking it, and freeing it when it is this user's. The list must be held as writer.
bool claim_is_free_or_mine(int row, const plat::Text<50> &user);
void take_claim(int row, const plat::Text<50> &user);
void free_claim(int row, const plat::Text<50> &user);
// Frees the claim of the current position in the project's list (the list is loaded and written
// back for it); used on every path that leaves an opened position without saving it.
void free_current_claim();

// The used-argument marker of the direct start (ten digits written over the argument).
inline constexpr const char *kUsedArgument = "0000000000";

} // namespace msk
