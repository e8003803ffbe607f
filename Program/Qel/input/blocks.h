// The state of the beam input program beside the beam blocks: the mask texts read last, and the
// state the mask sequence and its masks keep between their calls.
#pragma once

#include "platform/runtime/arr.h"
#include "platform/runtime/text.h"

namespace qel::input {

// The lines of the mask-text block read last (lines 1..c); line 27 also carries a picture name.
struct Ctext {
    plat::Arr<plat::Text<80>, 27> line;
};
extern Ctext ctext;

// What the input masks keep between their calls (module state of the mask routines).
struct InputRun {
    // Mask sequence: the current step K (1..12; 13 save, -1 cancel, -99 back to the menu) and the
    // exit code E of the last mask.
    int step = 0;
    int exit = 0;
    // Calculation options: the deflection and crack switches as the mask was last left.
    int m06_deflection_was_on = 0;
    int m06_crack_was_on = 0;
    // Spans: the direction memory of the step control (the last two moves).
    int m03_dir = 0;
    int m03_prev_dir = 0;
    // Haunches: the direction memory of the step control (the last two moves).
    int m32_dir = 0;
    int m32_prev_dir = 0;
    // Web openings: the distance fields of the first and second opening enabled (1) or blanked
    // until the cursor moves on (0).
    int m34_first_enabled = 1;
    int m34_second_enabled = 1;
    // Elevation and plan: the end-of-mask state word, kept for the whole run.
    int m35_state = 0;
};
extern InputRun input_run;

// The input program's blocks back to their start.
void reset_input_state();

} // namespace qel::input
