// The template cache of the listings: the capacity word and the characters of "AUSQEL.TXT" kept for
// the run, so that a listing of many blocks reads the template file once.
#pragma once

#include <array>

namespace qel {

struct Ardcom {
    // Below -1: load at the next request, room -value characters; -1: off, every request reads the
    // file; 0 or more: characters held (0: nothing loaded).
    int capacity = 0;
    // Set by a request with value 7 = 5; keeps the cache off for the rest of the run.
    bool off_for_good = false;
    // Each block stored as its 80-character header line and the first L characters of its N lines.
    std::array<char, 20000> cache{};
};

extern Ardcom ardcom;

} // namespace qel
