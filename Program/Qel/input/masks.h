// The mask routines of the input sequence. Each takes the mask exit code E and returns in it 2 to go
// forward, -1 to go back, -2 to cancel the input; any other value shows the mask again.
#pragma once

namespace qel::input {

void M02(int &E); // general data
void M03(int &E); // spans and cross-sections (mask 3 with design, 31 without)
void M32(int &E); // haunches and steps (32 with design, 33 without)
void M34(int &E); // web openings
void M35(int &E); // beam elevation and plan
void M04(int &E); // supports
// The columns of support k (column code 1 below, 2 above, 3 both) in a box over the supports
// table; gives the support the rotational spring of its columns. k comes back as the last support
// of the redrawn table (the caller keeps its own copy).
void M41(int &k, int code);
void M05e(int &E); // loads from self-weight
void M05(int &E);  // loads
void M06(int &E);  // calculation options
void M07(int &E);  // output options

// The direct-selection menu. In: -99 when the sequence has just ended (the cursor starts on
// "MODIFIKATION SPEICHERN"), any other value otherwise. Out: the step to start at (1, 2, 8, 10,
// 11 or 12), 13 to save, -1 to cancel.
void M01(int &K);

// Runs the routine of mask `mask` with the mask exit code E; mask 35 only when E is 2 (forward)
// on entry. An unknown mask number does nothing.
void Rufmsk(int mask, int &E);

// The mask sequence of one input: the defaults or the position's input, the steps with their
// skip rules, the direct-selection menu in a direct modification, and the save.
void Trmsk();

} // namespace qel::input
