// The outside service library of the programs: message boxes, program start and chaining, position
// locks, the user name and file copies. Our own small stand-in, written from what the callers need.
#pragma once

#include <string>
#include <string_view>

namespace plat {

// Error box of a failed file open: the legacy path (up to a null character), its host path when it
// maps to one, and the error number with its meaning. Goes through the message hook.
void Error_Message_Openan(std::string_view path, int number);

} // namespace plat
