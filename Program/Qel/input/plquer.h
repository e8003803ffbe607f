// The dimension checks of one cross-section as a span uses it.
#pragma once

namespace qel::input {

// The first failed check of cross-section k as span i uses it: its help text number (0 when all
// checks pass) and the field of the span table to correct.
struct SectionFault {
    int help = 0;
    int field = 0;
};
SectionFault plquer_check(int k, int i);

// Checks cross-section k as used by span i. When a check fails its help text is shown, E := 0,
// row := i and field := the field to correct; otherwise nothing changes.
void Plquer(int &k, int &E, int &i, int &row, int &field);

} // namespace qel::input
