// The position list of the project held in memory: the 400-byte rows of "plann", the rows changed
// since the load, and the switches loaded, held by the writer, held by a reader, modified.
#pragma once

#include <string>
#include <vector>

namespace msk {

inline constexpr int kPlannRow = 400;

struct Plann {
    std::string rows;          // the whole list, rows one after another
    std::vector<bool> changed; // rows stored since the load (only these are written back)
    long size = 0;             // list size in bytes at start-up
    bool loaded = false, writer = false, reader = false, modified = false;
};

extern Plann plann;

} // namespace msk
