// The name under which a result picture is written and under which the listings refer to it.
#pragma once

#include "platform/runtime/text.h"

#include <string>
#include <string_view>

namespace qel {

// The name of result picture `number` (101..110): the position prefix (the first 8 characters of
// the print-file name, "datNNNN.") and the three digits. The pictures are written, and both
// listings name them, through this one function.
inline plat::Text<11> picture_reference(std::string_view print_file, int number) {
    return plat::Text<11>(std::string(print_file.substr(0, 8)) + std::to_string(number));
}

} // namespace qel
