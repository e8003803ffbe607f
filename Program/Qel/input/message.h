// Messages of the input masks: numbered texts of the program's help file (stem "RUVO1").
#pragma once

namespace qel::input {

// Shows help text n of the input program as a message (negative n: the text with its own window).
// The help number of the current field is restored afterwards.
void show_message(int n);

} // namespace qel::input
