// The argument lines of the metafile: every value formatted as "(G15.7)" and squeezed, so that a
// line reads "2. -0.25 0.5000000E-01" with one blank between the values.
#include "Library/Msklib/metafile/metafile.h"
#include "Library/Msklib/metafile/metrec.h"

#include "incl/metcom.h"
#include "platform/runtime/channel.h"
#include "platform/runtime/format.h"

#include <algorithm>

namespace msk {

std::string mcreal_text(int n, std::span<const float> values) {
    std::string out;
    const int count = std::clamp(n, 0, std::min(10, static_cast<int>(values.size())));
    for (int i = 0; i < count; ++i) {
        const float v = values[static_cast<std::size_t>(i)];
        std::string field = plat::fmt_g(v, 15, 7, 0, true);
        field.erase(0, field.find_first_not_of(' '));
        field.erase(field.find_last_not_of(' ') + 1);
        if (v == 0.0f) {
            field.assign(1, '0');
        } else if (field.size() < 4 || field[field.size() - 4] != 'E') {
            // fixed point: the zeros at the end go, the point stays
            while (!field.empty() && field.back() == '0')
                field.pop_back();
        }
        if (!out.empty())
            out += ' ';
        out += field;
    }
    return out;
}

void Mcreal(int n, std::span<const float> values) {
    plat::channels().write_record(metcom.channel, mcreal_text(n, values));
}

void met_record(int code, std::initializer_list<float> values) {
    plat::channels().write_record(metcom.channel, plat::fmt_i(code, 2));
    Mcreal(static_cast<int>(values.size()), std::span<const float>(values.begin(), values.size()));
}

void met_int_record(int code, int value) {
    plat::channels().write_record(metcom.channel, plat::fmt_i(code, 2));
    plat::channels().write_record(metcom.channel, plat::fmt_i(value, 2));
}

} // namespace msk
