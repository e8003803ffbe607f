// What the mask library needs from its surroundings: the drawing surface, the window glue (events,
// mouse, menu, clipboard, beep), the clock, the program's save hook, and the services of the
// pull-down lists, field help, load mask and load-transfer binding. Each has a default that works
// without them; the start-up and the other parts of the library install the real ones.
#pragma once

#include "platform/screen/surface.h"

#include <functional>
#include <string>

namespace msk {

struct ClockTime {
    int year = 2024, month = 3, day = 1;
    int hour = 10, minute = 0, second = 0;
};

struct Hooks {
    // Window glue. ereiwa: the next event (key code 1, key code 2, event code, line text in and out),
    // 1 with an event, 0 without; mausst: mouse x, y (client pixels) and button.
    std::function<int(int &, int &, int &, std::string &)> ereiwa;
    std::function<void(int &, int &, int &)> mausst;
    std::function<void(int)> beep;              // standard beep n times
    std::function<void(int, bool)> menu_enable; // menu item id enabled or greyed
    std::function<bool()> clipboard_has_text;
    std::function<ClockTime()> now;
    std::function<char()> decimal_separator; // of the system, for pasted numbers
    std::function<std::string()> user_name;  // of this user or workstation
    std::function<bool()> plan_numbers;      // the project uses plan numbers
    std::function<void()> ippa;              // the program's save hook
    std::function<void()> keep_binding;      // save and keep the load-transfer binding

    // Pull-down list of the current field (all "no list" by default).
    std::function<int()> list_kind;                       // 0 none; 1-5, negative = permanent, >10 strict
    std::function<bool()> list_yes_no;                    // the current field is a yes/no field
    std::function<bool(int, int)> list_owns_cell;         // the open list belongs to the field at (col, row)
    std::function<bool()> list_taken_over;                // the list has taken over the input
    std::function<bool(int)> list_move;                   // Up (-1) / Down (+1) moved in the list
    std::function<void(const std::string &)> list_open;   // open or redraw for the field text
    std::function<void(const std::string &)> list_search; // keep the search in step with the text
    std::function<void()> list_close;                     // Lmpull
    std::function<bool(float &, std::string &)> list_chosen; // an item chosen with the mouse
    std::function<bool(float)> list_has_value;               // kinds above 10: value is an item's
    std::function<bool(const std::string &)> list_has_text;
    std::function<bool(int)> list_digit_ok;              // number list: digit is an enabled item
    std::function<void(float, float)> list_yes_no_setup; // the "  JA  "/" NEIN " list of a yes/no field
    std::function<bool()> list_scrolling;                // a long list scrolls while the mouse is on an item
    std::function<int(int &)> list_mouse;                // the open list takes the mouse first: 0 not
                                                         // handled, 1 done (key set), 2 keep waiting
    std::function<int()> help_number;                    // help of the current field, 0 none
    std::function<void()> help;                          // Lmhelp(-1)
    std::function<bool()> take_over;                     // the field has the take-over function
    std::function<int(std::string &)> load_mask;         // Lmlast: 0 ends the field, 1 or 2 redraw
    std::function<void(int, int, int, int)> lmscro;      // move cells (row, col, nrows, ncols) half a row up

    // Load-transfer binding of numeric fields.
    std::function<int &()> transfer_request; // 0 none, else the binding number shown
    std::function<void()> lwdial;            // the load-transfer dialog
    std::function<int(int)> lwnrfr;          // lowest free binding number of a sign
};

Hooks &hooks();
void reset_hooks(); // back to the defaults

// The surface the library draws on: the program window's, or an own one when there is no window.
plat::Surface &screen();
void set_screen(plat::Surface *surface);

// Number of beeps sounded so far.
int beep_count();

// The redraw request after the project dialog (read by the position main mask).
int &redraw_request();
// Set when the last key took the default (Tab or "+"); read by the load-transfer menu.
int &transfer_default();

// Window and text-area sizes of a resolution class (640 x 350, 640 x 475, 800 x 600, 960 x 750,
// 1280 x 675, margins 0) for runs without the window settings; applies them to the surface.
void set_screen_class(int res_class);
// Puts the window size and cell size of the window block onto the surface.
void apply_screen_geometry();

} // namespace msk
