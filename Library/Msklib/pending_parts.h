// The seam between the field editor and the window commands on one side and the parts they call on
// the other: the pull-down lists of the fields, field help, the load mask, the load-transfer binding
// and its dialog, the scrolling of the picture area, the project and list dialogs, the calculator,
// and what a program hands in (its save hook, its arguments). Every entry is filled at start with the
// framework's own part (masks/list_seam.cpp, masks/lmhelp.cpp, masks/lmlast.cpp and the shell's
// dialogs, installed by pending_parts.cpp); a program replaces its save hook, tests replace entries
// to watch them. An empty window-command entry does nothing (the command then gives no event).
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace msk {

// A project as the project dialog chooses it: drive letter and project number.
struct ProjectChoice {
    char drive = ' ';
    int number = 0;
    friend bool operator==(const ProjectChoice &, const ProjectChoice &) = default;
};

struct PendingParts {
    // The program's save hook (F11, "Speichern") and the binding kept with it.
    std::function<void()> ippa;
    std::function<void()> keep_binding;

    // Pull-down list of the current field.
    std::function<int()> list_kind;                          // 0 none; 1-5, +10 strict, negative = permanent
    std::function<bool()> list_yes_no;                       // the current field is a yes/no field
    std::function<bool(int, int)> list_owns_cell;            // the open list belongs to the field at (col, row)
    std::function<bool()> list_taken_over;                   // the list has taken over the input
    std::function<void()> list_scrolled;                     // the mask has refilled a scrolled list
    std::function<bool()> list_toggle;                       // Enter switched a multi-select item
    std::function<bool(int)> list_move;                      // Up (-1) / Down (+1) moved in the list
    std::function<void(const std::string &)> list_open;      // open or redraw for the field text
    std::function<void(const std::string &)> list_search;    // keep the search in step with the text
    std::function<void()> list_close;                        // Lmpull
    std::function<bool(float &, std::string &)> list_chosen; // an item chosen with the mouse
    std::function<bool(float)> list_has_value;               // kinds above 10: value is an item's
    std::function<bool(const std::string &)> list_has_text;
    std::function<bool(int)> list_digit_ok;              // number list: digit is an enabled item
    std::function<void(float, float)> list_yes_no_setup; // the "  JA  "/" NEIN " list of a yes/no field
    std::function<bool()> list_scrolling;                // a long list scrolls while the mouse is on an item
    std::function<int(int &)> list_mouse;                // the open list takes the mouse first: 0 not
                                                         // handled, 1 done (key set), 2 keep waiting

    // Field help, take-over and the load mask.
    std::function<int()> help_number;               // help of the current field, 0 none
    std::function<void()> help;                     // Lmhelp(-1)
    std::function<bool()> take_over;                // the field has the take-over function
    std::function<int(std::string &)> load_mask;    // Lmlast: 0 ends the field, 1 or 2 redraw
    std::function<void(int, int, int, int)> lmscro; // move cells (row, col, nrows, ncols) half a row up

    // Load-transfer binding of numeric fields.
    std::function<int &()> transfer_request; // 0 none, else the binding number shown
    std::function<void()> lwdial;            // the load-transfer dialog
    std::function<int(int)> lwnrfr;          // lowest free binding number of a sign

    // Window commands and the window set-up (empty: nothing happens).
    std::function<bool(ProjectChoice &chosen)> project_dialog;   // dialog 113; false = cancelled
    std::function<ProjectChoice()> current_project;              // the project of "pronamew"
    std::function<void(const ProjectChoice &)> write_project;    // Namprw
    std::function<int(int &value)> load_transfer_dialog;         // result 0 = no choice
    std::function<std::pair<int, int>()> binding_numbers;        // of the current position
    std::function<void(const std::string &help_file)> show_help; // the platform help finder
    std::function<bool()> start_calculator;                      // false: not available
    std::function<bool()> batch_print_run;                       // the start-up's batch print run
    std::function<std::vector<std::string>()> arguments;         // the program's arguments
    std::function<std::string()> project_folder;                 // folder 2 of the folder table
    std::function<void(const std::string &number, const std::string &argument)> list_dialog;
};

PendingParts &pending_parts();
void reset_pending_parts(); // back to the defaults

} // namespace msk
