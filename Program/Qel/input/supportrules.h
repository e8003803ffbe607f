// The rules of the supports mask, kept apart from its screens: the restraint count, the support
// letters, the tidy of a support, the first width given to all, the shift of the loads' spans by a
// left cantilever, the checks when the mask is left and the column defaults of Stielv.
#pragma once

namespace qel::input {

// Restraints of all supports with support k given the type: hinged and elastic fixity 1, full
// fixity 2, a cantilever end 0. The beam needs at least 2.
int restraint_count(int k, int type);

// The letter of support k ("A" for the first real support), blank for a free cantilever end.
char support_letter(int k);

// Clears what the support's type and column code leave without meaning: spring, fixity and columns
// of a support that is no elastic fixity, the column below or above that the code does not name.
void tidy_support(int k);

// A support width is 0 or at least 1.0 cm.
bool width_accepted(float width);

// Stores the width of support k; the first width given goes to every support while none has one
// and no end is fully fixed. Returns whether it went to all.
bool store_width(int k, float width);

// Moves the spans of the entered loads when support 1 becomes (or stops being) a cantilever end,
// so that every load stays on the span it was entered on.
void shift_load_spans(int old_type, int new_type);

// A failed check of the supports mask: message, support and field of the cursor; a message that is
// only shown (show_only) does not hold the mask.
struct SupportFault {
    int message = 0;
    int support = 0;
    int field = 0;
    bool show_only = false;
};
// exit: the mask's exit code; field_exit: the last field's exit code; the supports from `from` on
// are checked (after a message only shown, the checks go on from the next support).
SupportFault check_supports(int exit, int field_exit, int from = 1);

// After a change of the column code of support k: takes the columns of another support with the
// same arrangement, else of the first whose arrangement fits by the table of combinations.
void Stielv(int k);

// The rotational spring of support k from its columns in MNm/rad: each column of height above
// 0.01 m adds E * d2^3 * d1 / 12 * 3 / h * (1 + 0.3333 * f) (3EI/h with a hinged far end, about 4EI/h
// with a fixed one), E of m02 in MN/m2, the dimensions in cm (10^-8 to m^4).
float column_spring(int k);

} // namespace qel::input
