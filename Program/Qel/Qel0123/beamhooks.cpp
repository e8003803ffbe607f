// Default services for the shared beam modules until the framework installs its own. Messages go
// to the error output, the load-transfer table is empty (every value is unbound).
#include "Program/Qel/Qel0123/beamhooks.h"

#include <cstdio>

namespace qel {

namespace {

BeamHooks make_defaults() {
    BeamHooks h;
    h.window_line = [](std::string_view s) { std::fprintf(stderr, "%.*s\n", int(s.size()), s.data()); };
    h.stdout_line = [](std::string_view s) { std::fprintf(stdout, "%.*s\n", int(s.size()), s.data()); };
    h.lwinit = [](int, int, int, int) {};
    h.lwreak = [](double &, int, int, int) {};
    h.lwverw = [] {};
    h.show_help = [](int n) { std::fprintf(stderr, "Hilfetext RUVO1 %d\n", n); };
    h.prgend = [] {};
    h.failure_target = [] { return std::string("ENDE"); };
    return h;
}

BeamHooks &hooks_instance() {
    static BeamHooks h = make_defaults();
    return h;
}

} // namespace

BeamHooks &beam_hooks() {
    return hooks_instance();
}

void reset_beam_hooks() {
    hooks_instance() = make_defaults();
}

std::string free_line(std::initializer_list<std::string> parts) {
    std::string line;
    for (const auto &p : parts) {
        line += ' ';
        line += p;
    }
    return line;
}

} // namespace qel
