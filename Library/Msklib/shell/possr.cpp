// The search of the position shell in the project's position list: the name pattern match with
// "*" and "?", the character tests of names, the pages of 20 names and codes, and the search for
// a free slot or a position of the running program.
#include "Library/Msklib/shell/possr.h"

#include "incl/plann.h"

#include <algorithm>
#include <string>

namespace msk {

namespace {

// The first n characters without the blanks at the end; an all-blank text is one blank.
std::string_view used(std::string_view s, int n) {
    s = s.substr(0, static_cast<std::size_t>(std::clamp(n, 0, static_cast<int>(s.size()))));
    const std::size_t last = s.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string_view(" ") : s.substr(0, last + 1);
}

std::string row_of(int row) {
    return plann.rows.substr(static_cast<std::size_t>(row - 1) * kPlannRow, kPlannRow);
}

} // namespace

void Posz(std::string_view text, int n, int &place) {
    place = 0;
    for (int k = 1; k <= n && static_cast<std::size_t>(k) <= text.size(); ++k)
        if (text[static_cast<std::size_t>(k - 1)] == '*' || text[static_cast<std::size_t>(k - 1)] == '?') {
            place = k;
            return;
        }
}

void Posuz(std::string_view text, int n, int &place) {
    place = 0;
    for (int k = 1; k <= n && static_cast<std::size_t>(k) <= text.size(); ++k) {
        const auto c = static_cast<unsigned char>(text[static_cast<std::size_t>(k - 1)]);
        if (c < ' ' || c > 253) {
            place = k;
            return;
        }
    }
}

bool wildcard(int n, std::string_view name, std::string_view pattern) {
    const std::string_view s = used(name, n), p = used(pattern, n);
    // Left to right; on a mismatch the last star takes one character more and the rest is tried
    // again, so a run that stands twice in the name is also found at its later place.
    constexpr std::size_t none = std::string_view::npos;
    std::size_t i = 0, j = 0, star = none, resume = 0;
    while (i < s.size()) {
        if (j < p.size() && p[j] == '*') {
            star = j++;
            resume = i;
        } else if (j < p.size() && (p[j] == '?' || p[j] == s[i])) {
            ++i;
            ++j;
        } else if (star != none) {
            j = star + 1;
            i = ++resume;
        } else {
            return false;
        }
    }
    while (j < p.size() && p[j] == '*')
        ++j;
    return j == p.size();
}

void Porr(int page, int /*ignored*/, PageNames &names, PageCodes &codes) {
    const int rows = plann.loaded ? static_cast<int>(plann.rows.size() / kPlannRow) : 0;
    for (int s = 1; s <= 20; ++s) {
        const int row = (page - 1) * 20 + s;
        names(s) = kFreeName;
        codes(s) = "";
        if (row < 1 || row > rows)
            continue;
        const std::string r = row_of(row);
        const plat::Text<16> name(r.substr(345, 16));
        const plat::Text<5> code(r.substr(361, 5));
        if (name.trimmed().empty() && code.trimmed().empty())
            continue;
        names(s) = name;
        codes(s) = code;
    }
}

void Possr(int arg, int pages, int mode, int &count, int &result, int &slot, plat::Text<5> &code,
           const plat::Text<16> &name, int &code_index, const CodeList &codes) {
    result = 0;
    slot = 0;
    count = 0;
    if (mode == 2 || mode == 6 || mode == 7)
        return;
    // The control value may name more pages than the list has rows: the search stops at its end,
    // so no slot beyond the file becomes a new position.
    const int rows = plann.loaded ? static_cast<int>(plann.rows.size() / kPlannRow) : 0;
    const int slots = std::min(std::max(pages, 0) * 20, rows);
    const bool finding = mode == 3 || mode == 4 || mode == 5;
    bool found = false;
    PageNames page_names;
    PageCodes page_codes;
    for (int p = 1; (p - 1) * 20 < slots && !found; ++p) {
        Porr(p, arg, page_names, page_codes);
        for (int s = 1; s <= 20 && !found; ++s) {
            const int number = (p - 1) * 20 + s;
            if (number > slots)
                break;
            const bool free = page_names(s) == plat::Text<16>(kFreeName);
            if (free) {
                ++count;
                if ((mode == 1 || mode == 8) && slot == 0)
                    slot = number;
                continue;
            }
            if (page_names(s) != name)
                continue;
            if (mode == 1) {
                result = 1;
                slot = 0;
            } else if (mode == 8) {
                result = 1;
                slot = number;
                found = true;
            } else if (finding) {
                if (mode == 4 && row_of(number).substr(90, 5) != "    0")
                    continue;
                for (int c = 1; c <= 5; ++c)
                    if (page_codes(s) == codes(c)) {
                        code_index = c;
                        code = codes(c);
                        slot = number;
                        found = true;
                        break;
                    }
            }
        }
    }
    if (finding && !found) {
        result = 2;
        slot = 0;
    }
    if ((mode == 1 || mode == 8) && result == 0 && slot == 0)
        result = 3;
}

} // namespace msk
