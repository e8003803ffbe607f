// Input echo, part 2: loads, load pictures, calculation options and the output summary.
#include "Program/Qel/Qel0123/atxte2.h"

#include "Library/Msklib/shell/loadbind.h"
#include "Library/Msklib/shell/lwausg.h"
#include "Program/Qel/Qel0123/atxte.h"
#include "Program/Qel/Qel0123/listed_number.h"
#include "Program/Qel/Qel0123/services.h"
#include "incl/commal.h"
#include "incl/m02.h"
#include "incl/m03.h"
#include "incl/m04.h"
#include "incl/m05.h"
#include "incl/m06.h"
#include "incl/m07.h"
#include "platform/runtime/format.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace qel {

using namespace echo_step;

namespace {

struct LoadListing {
    plat::Arr<float, 11> X;  // support positions from the first support, m
    bool flag_loads = false; // a line load, point load or moment was listed
    bool flag_other = false; // a temperature or settlement was listed
    int name_width = 0, unit_width = 0;
};

// A value taken over from another position shows its binding tag at the end of its column: the
// 7 characters from `first` go to the binding table, which blanks them and writes the tag so that it
// ends at the 6th.
void binding_tag(std::string &row, int first, int L, int k, int component) {
    std::string part = row.substr(static_cast<std::size_t>(first - 1), 7);
    msk::Lwkenn(part, 6, L, k, component);
    row.replace(static_cast<std::size_t>(first - 1), 7, part);
}

void put(std::string &row, int first, std::string_view text) {
    blank(row, first, first + static_cast<int>(text.size()) - 1);
    row.replace(static_cast<std::size_t>(first - 1), text.size(), text);
}

// One load of slot L: its rows, the extra row to the beam's end, and the total length.
void list_load(int L, LoadListing &ls) {
    int m = 0;
    for (int k = 5; k >= 1 && m == 0; --k)
        if (std::fabs(m05.a(L, k)) > 0.0f || std::fabs(m05.g(L, k)) > 0.001f ||
            std::fabs(m05.p(L, k)) > 0.001f)
            m = k;
    if (m == 0)
        return;
    const int kind = m05.kind(L);
    if (kind < 3)
        ls.flag_loads = true;
    const int q = m05.span(L) + (m04.type(1) == 2 ? 1 : 0);
    const float start = m05.a(L, 1) + ls.X(std::clamp(q, 1, 11));
    const bool extra = (kind == 0 || kind == 3) && (m05.a(L, m) == 0.0f || m == 1);
    static constexpr std::string_view kLetters = "OABCDEFGHIJK ";
    const std::string letter(1, kLetters[static_cast<std::size_t>(std::clamp(m05.span(L), 0, 12))]);
    const std::string name = narrow(kind + 1, 1, ls.name_width);
    const std::string unit = narrow(kind + 1, ls.name_width + 1, ls.name_width + ls.unit_width);
    const auto row_format = "(A2,2X,A15,I2,F9.2,2F9.2,1X,A8,A9)";
    float sum = 0.0f;
    const int last = m + (extra ? 1 : 0);
    for (int k = 1; k <= last; ++k) {
        std::string r;
        if (k <= m) {
            if (std::fabs(m05.g(L, k)) <= 0.001f)
                m05.g(L, k) = 0.0f;
            if (std::fabs(m05.p(L, k)) <= 0.001f)
                m05.p(L, k) = 0.0f;
            r = padded(plat::fmt_line(row_format, {letter, name, k, signless_zero(m05.a(L, k), 2),
                                                   signless_zero(m05.g(L, k), 2),
                                                   signless_zero(m05.p(L, k), 2), unit, " "}));
        } else {
            const float w = ls.X(std::clamp(m03.n, 0, kMaxSpans) + 1) - start - sum;
            sum += w;
            r = padded(
                plat::fmt_line(row_format, {" ", " ", k, signless_zero(w, 2), signless_zero(m05.g(L, m), 2),
                                            signless_zero(m05.p(L, m), 2), unit, " "}));
        }
        const int cell_row = std::min(k, m); // the extra row repeats the last row's values
        binding_tag(r, 34, L, cell_row, 1);
        binding_tag(r, 43, L, cell_row, 2);
        if (k >= 2 && k <= m)
            sum += m05.a(L, k);
        if (k >= 2)
            blank(r, 1, 19);
        if (kind == 4) {
            ls.flag_other = true;
            blank(r, 31, 66);
            put(r, 32, narrow(5, ls.name_width + 1, ls.name_width + ls.unit_width));
        }
        if (kind == 3) {
            ls.flag_other = true;
            blank(r, 40, 48);
        }
        echo.wide(k) = r;
    }
    if (kind == 0 || kind == 3) {
        std::string r(echo.wide(1).view());
        put(r, 58, plat::fmt_line("(F8.3)", {signless_zero(sum, 3)}));
        blank(r, 66, 66);
        echo.wide(1) = r;
    }
    int R = last;
    if (R == 2 && (kind == 0 || kind == 3) &&
        (extra ||
         (std::fabs(m05.g(L, 1) - m05.g(L, 2)) < 0.001f && std::fabs(m05.p(L, 1) - m05.p(L, 2)) < 0.001f)))
        R = 1;
    for (int k = 1; k <= R; ++k)
        row(k, 66);
}

void loads(const plat::Text<8> &prefix, int entered, int selfweight) {
    LoadListing ls;
    const int n = std::clamp(m03.n, 0, kMaxSpans);
    for (int j = 1; j <= n; ++j)
        ls.X(j + 1) = ls.X(j) + m03.length(j);
    heading_group(15, 9);
    request_narrow(16);
    ls.name_width = echo.v4;
    ls.unit_width = echo.v5;
    echo.narrow(1) = "Eigengewicht    (kN/m) ";
    for (int i = 0; i < selfweight; ++i)
        list_load(40 - i, ls);
    echo.narrow(1) = "Linienlast      (kN/m) ";
    for (int L = 1; L <= entered; ++L)
        list_load(L, ls);
    control(15, 0);
    int bound = 1;
    msk::lw_ausg(bound, 0); // the loads taken over from other positions
    control(26, 1);

    if (picture_chosen(4)) {
        line("");
        control(23, 3);
        if (ls.flag_loads) {
            control(24, 12);
            control(25, 0, std::string(prefix.view()) + "102");
        }
        if (ls.flag_other) {
            control(24, 12);
            control(25, 0, std::string(prefix.view()) + "110");
        }
        control(23, 1);
    }
}

// Writes narrow rows of an option block into row `at` for the chosen options first+1.., the first
// after an empty line unless `first_blanks` (its label then left out), later ones without label.
void option_rows(int block, int first_option, int at, int L, bool &first_blanks) {
    request_narrow(block);
    const int c = echo.N;
    bool first = true;
    for (int i = 1; i <= c; ++i) {
        if (!state_on(m06.state(first_option + i)))
            continue;
        std::string r(echo.wide(at).view());
        put(r, 34, narrow(i, 1, 33));
        if (first && !first_blanks)
            line("");
        else
            blank(r, 1, 33);
        first = false;
        first_blanks = false;
        echo.wide(at) = r;
        row(at, L);
    }
}

// The redistribution row when the calculation took none, saying why, for the engine's message
// `reason`: a settlement or springs (5012, 5013: block 100), the deflection, a span over 12 m or a
// load not mainly static (5016 to 5018: block 160); 0 for a girder without design, which the engine
// calculates elastically without a message. The options block is fetched again afterwards, since
// the rows of every block share the one buffer.
void no_redistribution_row(int length, int reason) {
    const bool support = reason == 5012 || reason == 5013;
    request_wide(support ? 100 : 160);
    row(support ? 1 : (reason == 0 ? 4 : std::clamp(reason - 5015, 1, 3)), length);
    request_wide(21);
}

void options() {
    line("");
    control(26, 0);
    request_wide(21);
    control(9, 5);
    const int L = echo.L, r = echo.v4, s = echo.v5;
    std::string w(echo.wide(4).view());
    if (m02.selfweight == 0)
        w = "Keine a" + w.substr(1, 40);
    else if (m02.selfweight == 1)
        put(w, 43, "ohne Plattenanteil");
    else if (m02.selfweight == 2)
        put(w, 43, "mit Plattenanteil");
    echo.wide(4) = padded(w);
    for (int k = 1; k < r; ++k) {
        if (k == 2)
            control(30, 0, section_mark(echo.wide(2).view(), 19));
        row(k, L);
    }
    w = std::string(echo.wide(r).view());
    place(w, plat::fmt_line("(I2)", {m06.redis_pct}), "xx");
    if (m06.redis_pct > 0) {
        request_narrow(32);
        put(w, 34, narrow(std::clamp(m06.redis_var, 1, 25), 1, std::min(echo.L, 33)));
    }
    echo.wide(r) = w;
    const bool girder = m02.design != 1;
    if (m02.concrete != 0 && m06.redis_pct > 0 && (echo.redistribution_dropped != 0 || girder))
        no_redistribution_row(L, echo.redistribution_dropped);
    else if (m02.concrete != 0)
        row(r, L);

    // Shear: without reduced coverage the full coverage is named first.
    bool first_blanks = false;
    if (!state_on(m06.state(1))) {
        line("");
        w = std::string(echo.wide(r + 1).view());
        put(w, 34, "volle Schubdeckung");
        blank(w, 34 + 18, 66);
        echo.wide(r + 1) = w;
        row(r + 1, L);
        first_blanks = true;
    }
    option_rows(33, 0, r + 1, L, first_blanks);
    first_blanks = false;
    option_rows(34, 4, r + 2, L, first_blanks);
    first_blanks = false;
    option_rows(35, 7, r + 3, L, first_blanks);

    const bool deflection = state_on(m06.state(8));
    if (deflection) {
        w = std::string(echo.wide(s).view());
        place(w, plat::fmt_line("(F3.1)", {m06.creep}));
        place(w, plat::fmt_line("(I3)", {deflection_share_pct()}));
        echo.wide(s) = w;
        w = std::string(echo.wide(s + 1).view());
        place(w, plat::fmt_line("(F7.5)", {m06.shrinkage / 100000.0f}).substr(2, 5));
        place(w, plat::fmt_line("(F3.1)", {m06.tensile}));
        echo.wide(s + 1) = w;
        line("");
        row(s, L);
        row(s + 1, L);
    }
    if (state_on(m06.state(9))) {
        w = std::string(echo.wide(s + 2).view());
        place(w, plat::fmt_line("(F4.2)", {m06.crack_width}));
        echo.wide(s + 2) = w;
        if (!deflection)
            line("");
        row(s + 2, L);
    }
    control(26, 1);
}

// The summary of the chosen output: one mark per choice, "_" where it is not chosen.
void output_summary(int a, int b) {
    std::string mark = "ABCDEFGHIKLMNOPQRSTUVWXYZ123";
    mark.resize(40, ' ');
    auto unless = [&](int pos, bool kept) {
        if (!kept)
            mark[static_cast<std::size_t>(pos - 1)] = '_';
    };
    const int text_letter[] = {1, 2, 0, 3};
    for (int i = 0; i < 4; ++i) {
        unless(1 + i, a == text_letter[i]);
        unless(5 + i, b == text_letter[i]);
    }
    unless(9, state_on(m07.text_sel(1)));
    for (int i = 3; i <= 10; ++i)
        unless(10 + i - 3, state_on(m07.text_sel(i)));
    for (int i = 1; i <= 9; ++i)
        unless(17 + i, state_on(m07.graph_sel(i)));
    unless(27, state_on(m07.graph_sel(11)));
    unless(28, state_on(m07.graph_sel(12)));
    if (m02.design == 0)
        for (int pos : {14, 15, 16, 17, 24, 25, 26})
            mark[static_cast<std::size_t>(pos - 1)] = '_';
    request_wide(40);
    std::string w(echo.wide(1).view());
    place(w, mark);
    echo.wide(1) = w;
    control(9, 2);
    line("");
    row(1, echo.L);
}

int remapped(int mode) {
    return mode == 0 ? 1 : mode == 1 ? 2 : mode == 2 ? 0 : mode;
}

} // namespace

int deflection_share_pct() {
    const int stored = m06.calc(2);
    return stored <= 0 || stored >= 100 ? 100 : stored;
}

void Atxte2(int &print_channel, const plat::Text<8> &prefix) {
    echo.print = print_channel;
    msk::Lwinit(1, 42, 5, 2);
    // A count of 100 and more holds the loads from self-weight in its hundreds.
    if (m05.count >= 100) {
        echo.selfweight_count = m05.count / 100;
        m05.count %= 100;
    }
    const int entered = std::clamp(m05.count, 0, kLoadSlots);
    const int selfweight = std::clamp(echo.selfweight_count, 0, kLoadSlots - entered);
    const bool print_run = msk::commal.status == 5;
    const int a = m07.text_mode, b = m07.graph_mode;
    if (print_run) {
        m07.text_mode = 1;
        m07.graph_mode = 0;
    }
    loads(prefix, entered, selfweight);
    options();
    if (print_run) {
        m07.text_mode = remapped(a);
        m07.graph_mode = remapped(b);
        output_summary(m07.text_mode, m07.graph_mode); // the marks follow the remapped modes
    }
    if (m02.selfweight > 0)
        m05.count += 100 * echo.selfweight_count;
}

} // namespace qel
