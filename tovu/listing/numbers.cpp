// Numbers of the listing through the run time's format engine, a missing value as blanks.
#include "tovu/listing/numbers.h"

#include "platform/runtime/format.h"

namespace tovu {

std::string number_field(std::string_view format, float value) {
    std::string field = plat::fmt_line(format, {value});
    if (value <= kMissingValue)
        field.assign(field.size(), ' ');
    return field;
}

} // namespace tovu
