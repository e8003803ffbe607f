// The load mask: a numeric field offers values from the results of other positions of the
// project, first as a list of the positions that have matching results, then as the lines of the
// chosen position's result summary.
#pragma once

#include <string>

namespace msk {

// Runs the stage of the load mask that the take-over code of the list asks for, on the field text
// of n characters. result 0: nothing of the load mask's (the field ends); 1: a choice list is ready
// in mpull and the field text is blanked; 2: nothing could be offered (one beep).
void Lmlast(std::string &text, int n, int &result);

} // namespace msk
