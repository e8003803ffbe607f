// The rules of the loads mask, kept apart from its screens: where a load lies on the beam, the
// length check of a row, the checks of a page and of the whole mask, the size estimate of the load
// list and the removal of empty loads.
#pragma once

namespace qel::input {

// The span of the span table that load i lies on: its span, counted from support "A", moved by
// one when the beam has a cantilever at the left end (span 0 is that cantilever).
int table_span_of_load(int i);

// The abscissa of the end of span m of the span table (0 for m = 0), m.
float span_end(int m);

// The beam length, the sum of all spans, m.
float beam_length();

// The length check of row j of load i with a new distance or length value. check 1 cuts an
// overrunning value to what is left (message 42) when more than 0.009 m are left; check 0 only
// reports the overrun (81) and stores the value; check -1 reports and stores nothing.
struct LengthCheck {
    int message = 0;    // 0, 42 or 81
    float free = 0.0f;  // what is left for the row up to the end of the beam, m
    float total = 0.0f; // the rows' total with the new value, m
    float rest = 0.0f;  // from the start of the load's span to the end of the beam, m
};
LengthCheck Lstmsg(int i, int j, float value, int check);

// A failed check: its message and the load whose field 1 gets the cursor (0: all checks pass).
struct LoadFault {
    int message = 0;
    int load = 0;
};

// The checks when a page (loads first..last) is left: rows with ordinates but no length (110)
// always; with exit > 0 also the start and extent of each load (115, 116, 81) and the size
// estimate of the load list (112).
LoadFault check_load_page(int first, int last, int exit);

// The estimate of the load list's record count after loads 1..upto (the loads from self-weight
// counted once per span); the load list must stay within 780 records.
int load_list_estimate(int upto);
constexpr int kLoadListLimit = 780;

// The checks when the mask is left: no load at all (62; forward from a single page without loads
// from self-weight), a temperature that changes sign between rows (99, always), no room left for
// the loads from self-weight the beam asks for (126, forward).
LoadFault check_loads_mask(int pages, int exit);

// Removes the entered loads without ordinates that are no settlement and have no load-transfer
// binding, moving the later loads (and their binding cells) down; at least one load stays.
void remove_empty_loads();

// Moves load i + 1 .. n one slot down over load i, binding cells of components 1 and 2 with them.
void close_load_gap(int i, int n);

} // namespace qel::input
