// The rules of the haunches and steps mask on the beam model: its pages of three variable spans,
// the length of a span's middle part, the checks of a haunch length and of an end cross-section
// number, the end number a new haunch takes, and the checks before a page is left forward.
#pragma once

namespace qel::input {

// The variable spans of page p (1..P) as indexes into the variable-span list, and the number of
// end rows R (two per span).
struct HaunchPage {
    int first = 0;
    int last = 0;
    int rows = 0;
};
int haunch_page_count(int variable_spans);
HaunchPage haunch_page(int variable_spans, int p);
// Screen row of end row r (1..R) of a page whose mask texts start at row y0.
int end_row_line(int y0, int r);

// The middle part of span s: its length less both haunch lengths, m.
float middle_length(int s);
// The haunch length value at the end `side` (1 left, 2 right) of span s checked: 0 accepted, 4 a
// negative length, 25 both haunches together longer than the span (only told when the field was
// left by the keyboard).
int haunch_length_refusal(int s, int side, float value, bool keyboard);

// Chooses the end number when the end `side` of span s is first given a haunch length: it sets the
// end number and new := 0 when the end can share the cross-section of the neighbouring haunch or
// of its own span's other end; new := 1 when the end needs a number of its own. Only s and side
// are read.
void Gevtnr(int &y0, int &x0, int &s, int &r, int &side, int &j, int &exit, int &mode, float &value,
            int &new_);

// Whether cross-section number k is in the list of used numbers.
bool in_used_list(int k);

// The lowest cross-section number no span uses; 0 when all 15 are in use (a new number would then
// overwrite a cross-section that spans name).
int free_section_number();

// An end cross-section number k typed for span s: 0 accepted, else the help text of the refusal
// (15 outside 1..15, 43 an effective-width cross-section not the span's own, 101 another type,
// 102 another flange).
int end_number_refusal(int s, int k);

// The first end cross-section of the page's spans (indexes first..last of the variable-span list)
// that does not fit: its help text (0 when all fit), the list index and side of its end row and
// the field of the row to correct.
struct HaunchFault {
    int help = 0;
    int index = 0;
    int side = 0;
    int field = 0;
};
HaunchFault haunch_page_check(int first, int last);

// The end numbers of ends without a haunch length, and end numbers outside 1..15, become the
// span's own number.
void ends_without_haunch_to_own();

} // namespace qel::input
