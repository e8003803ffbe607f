// Text and numbers of the metafile layer: a text or a value written with the caller's format at
// the current point, as record 8 in file mode or as stroke text in screen mode.
#include "Library/Msklib/metafile/metafile.h"

#include "incl/metcom.h"
#include "platform/runtime/channel.h"
#include "platform/runtime/format.h"

#include <algorithm>
#include <cmath>

namespace msk {

namespace {

// The value written with the format; a format holding "I" writes the value rounded to an integer.
// A format that does not fit the value gives asterisks instead of stopping the picture.
std::string formatted(float value, std::string_view format) {
    try {
        if (format.find_first_of("Ii") != std::string_view::npos)
            return plat::fmt_line(format, {static_cast<long long>(nint(value))});
        return plat::fmt_line(format, {value});
    } catch (const plat::FormatError &) {
        return "*";
    }
}

bool blank(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\0'; });
}

} // namespace

void Mcplot(std::string_view text, int n, float value, std::string_view format, int m) {
    if (n <= 0)
        return;
    Mltype(1);
    std::string chars(text.substr(0, std::min(text.size(), static_cast<std::size_t>(n))));
    chars.resize(static_cast<std::size_t>(n), ' ');
    const std::string_view fmt =
        format.substr(0, std::min(format.size(), static_cast<std::size_t>(std::max(m, 0))));
    if (metcom.screen_mode == 1) {
        if (m > 0) {
            // the number goes through a buffer of 20 characters
            std::string buf = formatted(value, fmt);
            buf.resize(20, ' ');
            Ocplot(std::min(n, 20), buf);
        } else {
            Ocplot(n, chars);
        }
        return;
    }
    if (m <= 0 && blank(chars))
        return;
    const int ch = metcom.channel;
    plat::channels().write_record(ch, " 8");
    // the count is written "(I2)": longer texts keep their count at 99 instead of "**"
    plat::channels().write_record(ch, plat::fmt_i(std::min(n, 99), 2));
    plat::channels().write_record(ch, m > 0 ? formatted(value, fmt) : chars);
}

} // namespace msk
