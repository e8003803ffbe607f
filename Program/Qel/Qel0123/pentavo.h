// The load-transfer export of a continuous beam: its supports, load cases and reactions published in
// the position's load store, so that other positions can take the support reactions as loads.
#pragma once

namespace qel {

// values_flag 0: names only, into the work copy "Arb17" in the current folder (the input program
// saving its input); 1: names and the reactions of `lwcom`, into the position's data file of kind
// 17 in the project folder (the output program after the calculation). A failing step of the store
// shows "Error N" and its status (the binding table's store error box) and writes nothing; the
// caller goes on. A run bound to no position (number 0) has no store: nothing is written, and a
// line on the program window says so.
void pentavo(int &values_flag);

void reset_lwcom();

} // namespace qel
