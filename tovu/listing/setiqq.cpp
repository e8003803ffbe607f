// The profile names of the current sheet-pile group, fetched once into the reserve behind the text
// cache, so that the echo and design tables print them by number like any other program text.
#include "tovu/listing/setiqq.h"

#include "incl/txtkor.h"
#include "korlib5w/texts.h"
#include "platform/runtime/message.h"

#include <array>
#include <string>
#include <vector>

namespace tovu {

namespace {

struct NameRange {
    std::int32_t klass, group, first, last; // group 0: any group of the class
};

// clang-format off
constexpr std::array<NameRange, 11> kRanges = {{
    {.klass = 1, .group = 0, .first = 1162, .last = 1166},
    {.klass = 2, .group = 3, .first = 1167, .last = 1170},
    {.klass = 2, .group = 5, .first = 1171, .last = 1174},
    {.klass = 2, .group = 6, .first = 1175, .last = 1176},
    {.klass = 3, .group = 0, .first = 1177, .last = 1179},
    {.klass = 4, .group = 1, .first = 1180, .last = 1199},
    {.klass = 4, .group = 2, .first = 1200, .last = 1203},
    {.klass = 4, .group = 3, .first = 1204, .last = 1207},
    {.klass = 4, .group = 6, .first = 1208, .last = 1212},
    {.klass = 5, .group = 6, .first = 1213, .last = 1221},
    {.klass = 5, .group = 7, .first = 1222, .last = 1257},
}};
// clang-format on

constexpr std::int32_t kPoolEnd = kor::kPoolCharacters + kor::kPoolReserve;

} // namespace

bool profile_name_texts(std::int32_t CLASS, std::int32_t GROUP, std::int32_t &first, std::int32_t &last) {
    for (const NameRange &r : kRanges)
        if (r.klass == CLASS && (r.group == 0 || r.group == GROUP)) {
            first = r.first;
            last = r.last;
            return true;
        }
    return false;
}

void Setiqq(std::int32_t CLASS, std::int32_t GROUP, std::int32_t &FIRST, float &CODE) {
    const std::int32_t count = kor::txtkor.ntext;
    // Names of an earlier group must not answer for this one.
    for (std::int32_t n = count + 1; n <= count + kMostProfileNames && n <= kor::kTextCapacity; ++n)
        kor::txtkor.index(n) = 0;

    std::int32_t first = 0, last = -1;
    if (profile_name_texts(CLASS, GROUP, first, last))
        FIRST = first;
    // Fetched first, registered after: a fetch that refills the cache forgets what it indexed.
    std::vector<std::string> names;
    for (std::int32_t t = first; t <= last; ++t)
        names.push_back(kor::holtxt_string(t));
    std::int32_t position = kor::kPoolCharacters + 1;
    std::int32_t number = count;
    for (const std::string &name : names) {
        const auto length = static_cast<std::int32_t>(name.size());
        if (position + length > kPoolEnd || number + 1 > kor::kTextCapacity) {
            plat::run_log("Profilnamen ab Text " + std::to_string(first + number - count) +
                          " passen nicht in den Textspeicher und bleiben in der Liste leer");
            break;
        }
        kor::txtkor.index(++number) = position;
        for (char c : name)
            kor::txtkor.pool(position++) = c;
        kor::txtkor.pool(position++) = '\0';
    }
    std::int32_t a = count + 1, b = number;
    if (a >= 1000) {
        a -= 1000;
        b -= 1000;
    }
    CODE = -static_cast<float>(a * 1000 + b);
}

} // namespace tovu
