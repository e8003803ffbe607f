// The end of a run that the library cannot go on with: the message through the message hook, then
// the framework's end after a fatal error.
#pragma once

#include <string>

namespace kor {

[[noreturn]] void stop_run(const std::string &text);

} // namespace kor
