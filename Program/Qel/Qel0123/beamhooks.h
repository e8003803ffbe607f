// The services of the framework that the shared beam modules call: the program window's text
// output, the load-transfer binding table, the field help and the end of the program. Each is a
// replaceable function, so the framework can plug in its own and the tests can watch them.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace qel {

struct BeamHooks {
    // One free-format line on the program window's text output.
    std::function<void(std::string_view)> window_line;
    // One line on the program's standard output.
    std::function<void(std::string_view)> stdout_line;
    // Load-transfer binding table: bind (flag, supports, loads, reactions), bound value of a cell,
    // release without saving.
    std::function<void(int flag, int s, int l, int r)> lwinit;
    std::function<void(double &value, int s, int l, int r)> lwreak;
    std::function<void()> lwverw;
    // Shows help text `number` of the program's help file (stem "RUVO1").
    std::function<void(int number)> show_help;
    // Exit clean-up of the program window.
    std::function<void()> prgend;
    // What follows a program that ends on a failure: the project manager ("ENDE"), or the batch
    // controller ("STAPEL") in a batch run.
    std::function<std::string()> failure_target;
    // Ends the program and hands on to the target (the framework's chaining); does not return.
    std::function<void(const std::string &target)> chain;
    // The framework's load-transfer switch: when set, reading the input binds the position's table.
    int lw_switch = 0;
};

// The hooks in force; the defaults log to stderr and use the framework's binding table.
BeamHooks &beam_hooks();
void reset_beam_hooks();

// Ends the run after a failure as the framework's other failures do: the load-transfer table
// released, the exit clean-up, and on to the project manager or the batch controller. The reason
// goes with the program end into the run log, also when the chaining succeeds.
[[noreturn]] void end_after_failure(const std::string &reason);

} // namespace qel
