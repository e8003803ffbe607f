// The screens of the loads mask and of the read-only mask of the loads from self-weight: the field
// routine of one load row, its redisplay, the step controls, and the state they share while a page
// is edited.
#pragma once

#include <string>

namespace qel::input {

// What the loads masks keep while a page is shown or edited.
struct LoadMaskState {
    int n = 0;           // loads of the mask (entered loads; in the self-weight mask its loads)
    int k = 0;           // loads from self-weight
    int first = 1;       // first load of the page
    int selfweight = 0;  // 1 while the self-weight mask shows its loads (load i is slot 41 - i)
    int hide_p = 0;      // 1: the self-weight mask shows no p fields
    int prev_state = 0;  // mask state word at the last field (travel to a clicked field)
    int travel_load = 0; // load and field where a travel to a clicked field started (0: none)
    int travel_field = 0;
    int guard_load = 0; // field left again and again with Down by the mouse travel
    int guard_field = 0;
    int guard_count = 0;
};
extern LoadMaskState load_mask;

// The slot of the displayed load i.
int load_slot(int i);

// Shows (mode 1) or edits (mode 2) field c (1..17) of load i on page row r; E2 the field exit code.
void S05(int &R0, int &C0, int &i, int &r, int &c, int &E2, int &mode, float &value, std::string &text);
// Shows field c + 1, then field c with exit code 2; mode stays 2.
void S05r(int &R0, int &C0, int &i, int &r, int &c, int &E2, int &mode, float &value, std::string &text);
// The step after a field of the loads mask: moves the cursor, adds and deletes loads, redraws the
// picture and ends the page (E 2 next, -1 previous, -2 cancel, 0 go on).
void T05(int &mode, int &E2, int &E, int &i, int &r, int &count, int &P, int &c, int &highest, int &R0,
         int &C0, float &value, std::string &text);

// The cursor move of a field exit code on the page: field, load and page row; E 1 page done, -1
// previous page, -2 cancel.
void move_by_exit(int E2, int &E, int &i, int &r, int &c);

// The same for the loads from self-weight: shown only.
void S05e(int &R0, int &C0, int &i, int &r, int &c, int &E2, int &mode, float &value, std::string &text);
void T05e(int &mode, int &E2, int &E, int &i, int &r, int &count, int &P, int &c, int &highest, int &R0,
          int &C0, float &value, std::string &text);

// The page header "Seite P(NP)" of the loads masks.
void write_page_header(int R0, int C0, int P, int NP);
// Clears the picture area under the load table and draws loads first..last of m05 (slots) into
// it (mode 5 a page, mode 1 one load); frame: the bottom frame line of the loads mask.
void draw_load_picture(int mode, int first, int last, bool frame);

} // namespace qel::input
