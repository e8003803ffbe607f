// The shared steps of the input echo: requests of template blocks, the print-list lines and the
// placing of values into template rows.
#include "Program/Qel/Qel0123/atxte.h"

#include "Library/Msklib/shell/zeilzn.h"
#include "Program/Qel/Qel0123/ardtxt.h"
#include "Program/Qel/Qel0123/listing_templates.h"
#include "incl/commal.h"
#include "incl/m06.h"
#include "incl/m07.h"
#include "platform/runtime/channel.h"
#include "platform/runtime/text.h"

#include <algorithm>

namespace qel {

// Requests template blocks into one shared work area, sets values into their texts and writes the
// rows and control lines to the print list. A request replaces the block values L, N and v4 to v7
// along with the rows it fills, so whatever is still needed from them has to be copied before the
// next one. The print channel in `echo` must be set before the first line goes out.
EchoWork echo;

namespace echo_step {

namespace {
// A block the listing cannot use ends it here (TemplateFault), before any of its values indexes a row.
template <std::size_t W> void request(int block, plat::Arr<plat::Text<W>, 25> &rows) {
    int channel = msk::commal.kanarb, length = 10, width = static_cast<int>(W);
    const plat::Text<80> name("AUSQEL.TXT");
    const bool found = deliver_block(channel, name, length, block, width, echo.L, echo.N, echo.v4, echo.v5,
                                     echo.v6, echo.v7, TextRows(rows));
    if (!found || !fits_listing(block, {echo.L, echo.N, echo.v4, echo.v5, echo.v6}, width, 25))
        throw TemplateFault(block, name.view().substr(0, static_cast<std::size_t>(length)));
}
} // namespace

void request_wide(int block) {
    request(block, echo.wide);
}
void request_narrow(int block) {
    request(block, echo.narrow);
}

void line(std::string_view text) {
    plat::channels().write_record(echo.print, text);
}

void control(int code, int subcode, std::string_view text) {
    int unused = 0;
    msk::Zeilzn(code, subcode, unused, static_cast<int>(text.size()), text);
}

void row(int k, int length) {
    // Clamping keeps a negative length from becoming a huge unsigned count and stops at the row
    // width of 70.
    line(echo.wide(k).view().substr(0, static_cast<std::size_t>(std::clamp(length, 0, 70))));
}

std::string_view section_mark(std::string_view heading, int length) {
    const std::size_t n = std::min(heading.size(), static_cast<std::size_t>(std::max(length, 0)));
    // A cut is clean at the end of the heading or next to a blank. "Feldeinteilung" with trailing
    // blanks and length 16 gives 14 letters and 2 blanks; length 5 would split the word, so the
    // whole heading is returned.
    if (n == 0 || n == heading.size() || heading[n] == ' ' || heading[n - 1] == ' ')
        return heading.substr(0, n);
    return heading.substr(0, plat::len_trim(heading));
}

int heading_group(int block, int entry) {
    line("");
    control(26, 0);
    request_wide(block);
    control(9, echo.N + 1);
    const int L = echo.L;
    // With v4 = 3 and v5 = 2, rows 1 and 2 are the heading and rows 3 and 4 the table head.
    for (int k = 1; k < echo.v4; ++k) {
        if (k == 2 && entry > 0)
            control(30, 0, section_mark(echo.wide(2).view(), entry));
        row(k, L);
    }
    control(13, 0);
    for (int k = echo.v4; k < echo.v4 + echo.v5; ++k)
        row(k, L);
    control(14, 0);
    return L;
}

void place(std::string &text, std::string_view value, std::string_view mark) {
    const std::size_t at = text.find(mark);
    if (at == std::string::npos)
        return;
    // The text keeps its size: at index 68 of 70 only two characters of the value fit.
    const std::size_t n = std::min(value.size(), text.size() - at);
    text.replace(at, n, value.substr(0, n));
}

void blank(std::string &text, int first, int last) {
    if (text.size() < static_cast<std::size_t>(last))
        text.resize(static_cast<std::size_t>(last), ' ');
    std::fill(text.begin() + first - 1, text.begin() + last, ' ');
}

std::string narrow(int k, int first, int last) {
    if (last < first)
        return {};
    return std::string(echo.narrow(k).view().substr(static_cast<std::size_t>(first - 1),
                                                    static_cast<std::size_t>(last - first + 1)));
}

std::string padded(std::string row) {
    row.resize(70, ' ');
    return row;
}

bool picture_chosen(int selection) {
    return m07.graph_mode == 2 || (m07.graph_mode == 3 && state_on(m07.graph_sel(selection)));
}

} // namespace echo_step
} // namespace qel
