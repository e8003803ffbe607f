// Length of a text of the excavation library: its characters end with a NUL or a 0xFF byte.
#include "korlib5w/texts.h"

#include <algorithm>

namespace kor {

std::int32_t Strlen(std::string_view TEXT) {
    const std::size_t bound = std::min<std::size_t>(TEXT.size(), 255);
    std::size_t n = 0;
    while (n < bound && TEXT[n] != '\0' && TEXT[n] != '\xFF')
        ++n;
    return static_cast<std::int32_t>(n);
}

} // namespace kor
