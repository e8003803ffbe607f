// Character-wise comparison of two listing rows, used to leave out a row that repeats the one
// before it.
#include "Program/Qel/output/design/design.h"

namespace qel {

bool Txtgle(std::string_view first, std::string_view second, int n) {
    for (int i = 0; i < n; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        const char a = k < first.size() ? first[k] : ' ';
        const char b = k < second.size() ? second[k] : ' ';
        if (a != b)
            return false;
    }
    return true;
}

} // namespace qel
