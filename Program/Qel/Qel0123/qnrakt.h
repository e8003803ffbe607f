// Cross-section numbers of the continuous beam: copying a cross-section to a new number, tidying
// the used list, comparing two cross-sections, and the number a span's cross-section has in the
// engine input.
#pragma once

namespace qel {

// Copies cross-section `from` into number `to` when `to` is empty (web width at most 0.01) or used.
void Nrqneu(int &from, int &to);

// Removes from the used list every number no span names; `free` gets the lowest number no span
// uses (15 when all are used).
void Qnrakt(int &free);

// Compares cross-sections a and b after clearing the flange items their types do not use.
// result: 0 equal, 1 types, 2 upper and 3 lower flange thickness, 4 upper and 5 lower flange width,
// 6 bottom and 7 top edge distance differ (the first difference in this order).
void Qnrvgl(int &a, int &b, int &result);

// Number under which cross-section k, named by span i, goes to the calculation engine.
int Iqnrrk(int &k, int &i);

// True when cross-section k is an effective-width cross-section (type 3 to 6 with a flange
// projection above 0.09).
bool is_effective_width_section(int k);

// True when the engine input carries cross-section k once per span with the span's effective
// widths: type 3 or 4 with a flange projection above 0.01, type 5 or 6 with both above 0.01, and
// every type 3 to 6 with a flange whose width is not given in the section. The converter writing
// the cross-section lines and Iqnrrk numbering them share this one rule.
bool written_per_span(int k);

} // namespace qel
