// Scripts of the headless front end from the data: parsing ends with the steps or a refusal that
// names its line, and every step names a line of the script.
#include "fuzz/fuzz_support.h"
#include "platform/window/headless.h"

#include <algorithm>
#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string_view script = fuzz::bytes(data, size);
    std::vector<plat::ScriptStep> steps;
    try {
        steps = plat::parse_script(script);
    } catch (const std::invalid_argument &) {
        return 0;
    }
    const long lines = static_cast<long>(std::count(script.begin(), script.end(), '\n')) + 1;
    int previous = 0;
    for (const plat::ScriptStep &s : steps) {
        if (s.line < 1 || s.line > lines || s.line < previous)
            fuzz::broken("a step names no line of the script");
        previous = s.line;
    }
    return 0;
}
