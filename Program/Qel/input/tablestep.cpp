// The cursor moves of the row tables of the input masks.
#include "Program/Qel/input/tablestep.h"

#include "Library/Msklib/masks/endc.h"
#include "Library/Msklib/masks/lmgpma.h"

namespace qel::input {

// Moves a cursor, held as row and field, through a table whose rows all have the same number of
// fields. follow_direction can turn a forward code into a backward one, so it belongs before
// move_in_table, which steps and wraps between rows. Once E is 1, end_of_table either settles how
// the mask ends or puts the cursor back with E 0.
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
            // dir becomes 4 below even when exit was turned into 2, so prev_dir 2 alone keeps a
            // run of skipped fields going up.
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

void move_in_table(int exit, int fields, int &E, int &row, int &field) {
    switch (exit) {
    case 1:
        if (field <= 1) {
            E = 1;
        } else {
            field = 1;
            row += 1;
            E = 0;
        }
        break;
    case 2:
        field -= 1;
        break;
    case 3:
        E = -2;
        break;
    case 0:
    case 4:
        field += 1;
        break;
    case 5:
        if (row == 1 && field == 1) {
            E = -1;
        } else {
            row = 1;
            field = 1;
            E = 0;
        }
        break;
    default:
        break;
    }
    // With fields 5, a step on from field 5 gives 6 and lands on field 1 of the next row. Row is
    // not limited here.
    if (field == 0) {
        field = fields;
        row -= 1;
    } else if (field == fields + 1) {
        field = 1;
        row += 1;
    }
}

void end_of_table(int &mode, int &exit, int &E, int &row, int &field, int last_row, int fields) {
    msk::Endc(mode, exit);
    switch (exit) {
    case 1:
    case 0:
    case 4:
        E = 2;
        break;
    case 2:
        E = 0;
        field = fields;
        row = last_row;
        break;
    case 3:
        E = -2;
        break;
    case 5:
        E = 0;
        row = 1;
        field = 1;
        break;
    default:
        break;
    }
}

} // namespace qel::input
