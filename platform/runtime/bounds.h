// The one error for an index outside its array or text. Arrays and texts of the legacy design are
// always bounds-checked: a wrong index stops with a clear message instead of corrupting memory.
#pragma once

#include <stdexcept>
#include <string>

namespace plat {

class IndexError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

[[noreturn, gnu::cold, gnu::noinline]] inline void index_out_of_range(long long i, long long lo, long long hi,
                                                                      const char *what) {
    throw IndexError(std::string(what) + " " + std::to_string(i) + " außerhalb " + std::to_string(lo) + ".." +
                     std::to_string(hi));
}

inline void check_index(long long i, long long lo, long long hi, const char *what) {
    if (i < lo || i > hi) [[unlikely]]
        index_out_of_range(i, lo, hi, what);
}

} // namespace plat
