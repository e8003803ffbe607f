// The outcome of a position's calculation chain, read from what the position holds afterwards:
// the chain's exit, the line its print list ends with when the calculation stopped, and its row's
// listing mark; the messages of the run give the reason.
#pragma once

#include "environment/tovuein/hand_on.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace env {

struct Outcome {
    bool calculated = false;
    std::string why;                  // German, empty when calculated
    std::filesystem::path print_list; // the position's print list, when the start named it
};

// WAIT_STATUS of the chain's process (as waitpid gives it); FILES as the start reported them (none
// when it ended before the chain); LOG the run log's lines written while the chain ran (UTF-8).
Outcome chain_outcome(int wait_status, const std::optional<PositionFiles> &files, std::string_view log);

// Which print list stands after a run that did not end (German, UTF-8): none, the one this run
// wrote (changed at or after STARTED), or that of the last run before, named with its date, and said
// to be whole unless it ends with the line of a stopped calculation.
std::string standing_listing(const std::filesystem::path &print_list,
                             std::filesystem::file_time_type started);

} // namespace env
