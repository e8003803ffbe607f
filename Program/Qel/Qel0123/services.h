// The services of the framework that the shared beam modules call: the program window's text
// output, the load-transfer binding table, the field help and the end of the program after a
// failure.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace qel {

// One free-format line on the program window's text output: into the run log and onto the error
// output.
void window_line(std::string_view line);
// One line on the program's standard output.
void stdout_line(std::string_view line);
// Shows help text `number` of the program's help file (stem "RUVO1") on the error output.
void show_help(int number);
// What follows a program that ends on a failure: the project manager ("ENDE"), or the batch
// controller ("STAPEL") in a batch run.
std::string failure_target();

struct BeamHooks {
    // Load-transfer binding table: bind (flag, supports, loads, reactions), bound value of a cell.
    std::function<void(int flag, int s, int l, int r)> lwinit;
    std::function<void(double &value, int s, int l, int r)> lwreak;
    // The framework's load-transfer switch: when set, reading the input binds the position's table.
    int lw_switch = 0;
};

// The hooks in force; the defaults use the framework's binding table.
BeamHooks &beam_hooks();
void reset_beam_hooks();

// Ends the run after a failure as the framework's other failures do: the load-transfer table
// released, the exit clean-up, and on to the project manager or the batch controller. The reason
// goes with the program end into the run log, also when the chaining succeeds.
[[noreturn]] void end_after_failure(const std::string &reason);

} // namespace qel
