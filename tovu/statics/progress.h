// How far a trial calculation has come, for a program that shows it; the engine itself shows nothing.
#pragma once

#include <cstdint>
#include <functional>

namespace tovu {

// Called with the pass of beam solution and bedding iteration from the second pass on; by default
// nothing is called. Returns the previous hook.
using PassHook = std::function<void(std::int16_t pass)>;
PassHook set_pass_hook(PassHook hook);

} // namespace tovu
