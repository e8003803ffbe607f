// The services of the framework that the shared beam modules call: the program window's text
// output, the bound values of the load-transfer table, the field help and the end of the program
// after a failure.
#pragma once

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

// The value of a cell of the load-transfer binding table (support, load, reaction), as the
// framework gives it; a bound position that exported nothing ends the run.
void bound_value(double &value, int support, int load, int reaction);
// The framework's load-transfer switch, set by the program: when set, reading the input and the
// output options binds the position's table. Back to 0 with the blocks.
extern int load_transfer_switch;

// Ends the run after a failure as the framework's other failures do: the load-transfer table
// released, the exit clean-up, and on to the project manager or the batch controller. The reason
// goes with the program end into the run log, also when the chaining succeeds.
[[noreturn]] void end_after_failure(const std::string &reason);

} // namespace qel
