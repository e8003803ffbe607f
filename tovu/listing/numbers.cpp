// Numbers of the listing through the run time's format engine, a missing value as blanks, and
// program texts placed into the print line.
#include "tovu/listing/numbers.h"

#include "incl/kopf.h"
#include "korlib5w/texts.h"
#include "platform/runtime/format.h"

namespace tovu {

std::string number_field(std::string_view format, float value) {
    std::string field = plat::fmt_line(format, {value});
    if (value <= kMissingValue)
        field.assign(field.size(), ' ');
    return field;
}

void text_at(std::int32_t N, std::size_t column) {
    std::int32_t length = 0;
    kor::Holtxt(N, std::span<char>(kopf.ZEILE.data() + column - 1, kopf.ZEILE.size() - column + 1), length);
}

} // namespace tovu
