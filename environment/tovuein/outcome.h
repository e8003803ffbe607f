// The outcome of a position's calculation chain, read from what the position holds afterwards:
// the chain's exit, the line its print list ends with when the calculation stopped, and its row's
// listing mark; the messages of the run give the reason.
#pragma once

#include "environment/tovuein/hand_on.h"

#include <optional>
#include <string>
#include <string_view>

namespace env {

struct Outcome {
    bool calculated = false;
    std::string why; // German, empty when calculated
};

// WAIT_STATUS of the chain's process (as waitpid gives it); FILES as the start reported them (none
// when it ended before the chain); LOG the run log's lines written while the chain ran (UTF-8).
Outcome chain_outcome(int wait_status, const std::optional<PositionFiles> &files, std::string_view log);

} // namespace env
