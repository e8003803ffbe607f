// The operations of the span table on the beam model: appending and deleting a span, tidying the
// span kinds' end numbers and haunches, and the checks before the geometry is left forward.
#pragma once

namespace qel::input {

// Appends span i = n + 1 after span n: constant, sharing the cross-section of a constant span
// before it, a copy under the lowest free number after a variable one; the effective widths of
// the span before it; the support count follows.
void append_span(int i);

// Deletes span i (1..n, n > 1). Everything that refers to spans moves with them: the span items
// and effective widths, the web openings and the per-span options; the support the span leaves
// behind goes (the right one of an inner span, the inner one of an end span unless the end is a
// cantilever end); loads on the deleted span, and a settlement of the support that goes, are
// removed, and every other load keeps the span or support it was entered on.
void delete_span(int i);

// After the span table, on every exit: the haunch switch and the variable-span list from the span
// kinds, the end cross-section numbers of constant spans equal to their number, haunches of a
// variable span that do not fit or join a cross-section of another type removed, and end numbers
// that differ only in an edge distance given the middle's edge distances.
void tidy_spans();

// The checks before the span table is left forward. help 0 when all pass; else the help text and
// the row and field to correct. warning: 75 when a span is very short for its height (the mask is
// still left).
struct SpanFault {
    int help = 0;
    int row = 0;
    int field = 0;
    int warning = 0;
};
SpanFault check_spans();

} // namespace qel::input
