// Numbers of the listing through the run time's format engine, a missing value as blanks, and
// program texts placed into the print line.
#include "tovu/listing/numbers.h"

#include "incl/gracom.h"
#include "incl/kopf.h"
#include "korlib5w/graphics.h"
#include "korlib5w/texts.h"
#include "platform/runtime/format.h"
#include "tovu/listing/echo_lines.h"

#include <algorithm>

namespace tovu {

std::string number_field(std::string_view format, float value) {
    std::string field = plat::fmt_line(format, {value});
    if (value <= kMissingValue)
        field.assign(field.size(), ' ');
    return field;
}

std::int32_t text_at(std::int32_t N, std::size_t column) {
    std::int32_t length = 0;
    if (column < 1 || column > kopf.ZEILE.size())
        return 0;
    kor::Holtxt(N, std::span<char>(kopf.ZEILE.data() + column - 1, kopf.ZEILE.size() - column + 1), length);
    return length;
}

void field_at(std::size_t column, std::string_view format, plat::FmtArgs items) {
    literal_at(column, plat::fmt_line(format, items));
}

void number_at(std::size_t column, std::string_view format, float value) {
    literal_at(column, number_field(format, value));
}

void literal_at(std::size_t column, std::string_view text) {
    const std::size_t last = std::min<std::size_t>(column + text.size() - 1, 80);
    if (text.empty() || column > 80)
        return;
    kopf.ZEILE.set_sub(column, last, text);
}

void plot_block(void (*draw)(), int blanks, std::int32_t rows, std::int32_t column) {
    Zzeil(25, 0);
    // every drawing of the listing is recorded, the plot area's own records included
    kor::gracom.plot_switch = kor::kRecording;
    kor::Grawin(rows > 0 ? rows : kor::gracom.settings(1), column);
    draw();
    kor::Graclo(0);
    for (int i = 0; i < blanks; ++i)
        Drlzei();
}

} // namespace tovu
