// The seam between the field editor and the window commands on one side and the parts they call on
// the other: the opening of a field's pull-down list, field help, the load mask, the load-transfer
// binding and its dialog, the project and list dialogs, the calculator, and what a program hands in
// (its save hook, its arguments). Every entry is filled at
// start with the framework's own part (masks/field_list.cpp, masks/lmhelp.cpp, masks/lmlast.cpp and
// the shell's dialogs, installed by pending_parts.cpp); a program replaces its save hook, tests
// replace entries to watch them. An empty window-command entry does nothing (the command then gives
// no event). The rest of the pull-down list is called by name (masks/field_list.h).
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
    // The program's save hook (F11, "Speichern").
    std::function<void()> ippa;

    // Opens the pull-down list of the current field, or draws it again, for the field text.
    std::function<void(const std::string &)> list_open;

    // Field help and the load mask.
    std::function<void()> help;                  // Lmhelp(-1)
    std::function<int(std::string &)> load_mask; // Lmlast: 0 ends the field, 1 or 2 redraw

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
    std::function<std::vector<std::string>()> arguments;         // the program's arguments
    std::function<void(const std::string &number, const std::string &argument)> list_dialog;
};

PendingParts &pending_parts();
void reset_pending_parts(); // back to the defaults

} // namespace msk
