// The cursor steps of the geometry row masks: the direction memory, one move by the field exit
// code, and the wait on the mask's end button with what it decides.
#include "Program/Qel/input/table_steps.h"

#include "Library/Msklib/masks/endc.h"
#include "Library/Msklib/masks/lmgpma.h"

namespace qel::input {

// Turns the exit code of a field into the next cursor position of a table. follow_direction may
// rewrite that code, so it has to run before move_in_table reads it. The position, the direction
// memory and E live in the caller's variables. A plain step to a neighbouring field leaves E as it
// was, so the caller must not take an old value for a new decision.
bool left_by_keyboard() {
    int state = 0;
    msk::Lmgpma(0, 1, state);
    return state <= 1;
}

void follow_direction(int mode, int &exit, int skipped, int &dir, int &prev_dir) {
    if (mode != 2)
        return;
    if (exit == 2) {
        prev_dir = 0;
        dir = 2;
    } else if (exit == 4 || exit == 0) {
        if (skipped == 0) {
            dir = prev_dir = 0;
        } else {
            // After a step up (dir 2), skipped fields reporting 4 or 0 get code 2: the first
            // through dir 2, later ones through dir 4 with prev_dir 2, until a field that was not
            // skipped clears both.
            if (dir == 2) {
                exit = 2;
                prev_dir = 2;
            } else if (dir == 4 && prev_dir == 2) {
                exit = 2;
            }
            dir = 4;
        }
    }
}

void move_in_table(int exit, int &row, int &j, bool last_row, int &E) {
    switch (exit) {
    case 1:
        if (j < 2 || last_row) {
            E = 1;
        } else {
            j = 1;
            row += 1;
            E = 0;
        }
        break;
    case 2: j -= 1; break;
    case 3: E = -2; break;
    case 0:
    case 4: j += 1; break;
    case 5:
        if (row == 1 && j == 1) {
            E = -1;
        } else {
            row = 1;
            j = 1;
            E = 0;
        }
        break;
    default: break;
    }
}

TableEnd end_of_table(int &mode, int &exit, int &E) {
    msk::Endc(mode, exit);
    switch (exit) {
    case 1:
    case 0:
    case 4: E = 2; return TableEnd::forward;
    case 2: E = 0; return TableEnd::to_last_field;
    case 3: E = -2; return TableEnd::cancel;
    case 5: E = 0; return TableEnd::to_first_field;
    default: return TableEnd::other;
    }
}

} // namespace qel::input
