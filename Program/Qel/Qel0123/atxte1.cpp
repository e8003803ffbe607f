// Input echo, part 1. Every text comes from the template blocks; table rows are rebuilt with fixed
// formats so that the values stand under their table heads.
#include "Program/Qel/Qel0123/atxte1.h"

#include "Program/Qel/Qel0123/atxte.h"
#include "incl/commal.h"
#include "incl/m02.h"
#include "incl/m03.h"
#include "incl/m04.h"
#include "incl/m06.h"
#include "incl/m07.h"
#include "platform/runtime/format.h"

#include <cmath>
#include <string>

namespace qel {

using namespace echo_step;

// Builds the echo tables one after another through the shared rows of `echo`. A heading group
// prints its template from the wide rows first; those rows are then free and are overwritten with
// the formatted table rows, while the narrow rows keep the names of the table until the next
// narrow request. Line lengths and column widths are therefore copied between requests. The entry
// routine sets the print channel before anything is written and changes the output modes for the
// duration of a print run.
std::string support_name(int t) {
    static constexpr std::string_view kLetters = "OABCDEFGHIJK";
    // The letter O is used only when support 1 has type 2; otherwise t moves on by one and support
    // 1 becomes A. The clamp holds q within the 12 letters, so t = 12 without a cantilever gives q
    // = 13 and shows K again.
    const int q = m04.type(1) == 2 ? t : t + 1;
    return std::string(kLetters.substr(static_cast<std::size_t>(std::clamp(q, 1, 12) - 1), 1));
}

namespace {

void set_wide(int k, const std::string &s) {
    echo.wide(k) = s;
}

std::string wide(int k) {
    return std::string(echo.wide(k).view());
}

// General data and materials (block 10; steel names of block 30).
void general_data() {
    line("");
    control(26, 0);
    echo.v7 = 5; // the echo reads every block from the file
    request_wide(10);
    // Copied now, because the request of block 30 further down replaces echo.L and echo.v4.
    const int L = echo.L, v = echo.v4;
    std::string r = wide(v);
    // The position has to be taken before the grade overwrites the x, since the blanking below
    // ends there.
    const std::size_t grade_at = r.find('x');
    place(r, plat::fmt_line("(I2)", {m02.grade}));
    if (m02.concrete == 0 && grade_at != std::string::npos) {
        const std::size_t colon = r.find(':');
        // With the colon at index 10 and the x at 13, columns 12 to 15 are blanked: everything
        // after the colon up to the second digit of the grade.
        if (colon != std::string::npos && colon < grade_at)
            blank(r, static_cast<int>(colon) + 2, static_cast<int>(grade_at) + 2);
    }
    // The format ends in a decimal point, which the cut to six characters drops: 30000 is shown as
    // " 30000".
    place(r, plat::fmt_line("(F7.0)", {m02.emod}).substr(0, 6));
    set_wide(v, r);
    r = wide(v + 1);
    place(r, plat::fmt_line("(F4.1)", {m02.unit_weight}));
    set_wide(v + 1, r);
    int last = v + 1;
    if (m02.design == 1) {
        last = v + 2;
        request_narrow(30);
        r = wide(v + 2);
        // Each call uses up the first x still in the row, so the bending steel must be placed
        // before the shear steel. echo.L is here the name width of block 30, not the line length
        // L.
        place(r, narrow(m02.steel_bending, 1, echo.L));
        place(r, narrow(m02.steel_shear, 1, echo.L));
        set_wide(v + 2, r);
    }
    for (int k = 1; k <= last; ++k)
        if (k != 3 || m02.selfweight != 0)
            row(k, L);
    control(26, 1);
}

// Dimensions are in cm. The top flange is dO high and bO wide, the bottom flange dU by bU, and the
// web takes the remaining height at width b0.
struct PartValues {
    float b0, d, dO, dU, bO, bU, b1, b2, I, A;
};

// The values of cross-section k as a part of span j shows them.
PartValues part_values(int k, int j) {
    const int type = m03.type(k);
    PartValues p{m03.b0(k),    m03.d(k),     m03.t_top(k), m03.t_bot(k),   m03.b_top(k),
                 m03.b_bot(k), m03.proj1(k), m03.proj2(k), m03.inertia(k), 0.0f};
    // Flange heights a type does not have are dropped before they can enter the area: types 1 and
    // 2 keep none, 3 the top one, 4 the bottom one, 5 and 6 both.
    if (type < 4)
        p.dU = 0.0f;
    if (type < 5 && type != 3)
        p.dO = 0.0f;
    // A section without a flange width takes that of span j, so one section can show different
    // areas in two spans. This must precede the clearing below, or a rectangle would get a width
    // back.
    if (p.bO <= 0.001f && m03.bm_top(j) > 0.01f)
        p.bO = m03.bm_top(j);
    if (p.bU <= 0.001f && m03.bm_bot(j) > 0.01f)
        p.bU = m03.bm_bot(j);
    if (type == 1 || type == 2)
        p.b1 = p.b2 = p.bO = p.bU = 0.0f;
    if (type == 3)
        p.bU = 0.0f;
    if (type == 4)
        p.bO = 0.0f;
    // Areas in units of 100 cm², the moment of inertia in 10⁴ cm⁴ about the centroid.
    const float A1 = p.dO * p.bO / 100.0f, hw = p.d - p.dO - p.dU, A2 = hw * p.b0 / 100.0f,
                A3 = p.dU * p.bU / 100.0f;
    p.A = A1 + A2 + A3;
    if (std::fabs(p.A) > 0.0001f && type != 7) {
        // The divisor 1200 carries b·h³/12 into the listing's unit: a 30 x 60 rectangle has A2 =
        // 18 and I2 = 3600 · 18 / 1200 = 54.
        const float I1 = p.dO * p.dO * A1 / 1200.0f, I2 = hw * hw * A2 / 1200.0f,
                    I3 = p.dU * p.dU * A3 / 1200.0f;
        // Distances between the part centroids in dm. Summing area products times squared distance
        // over the pairs and dividing by A gives the parallel-axis share without locating the
        // centroid: a 100 x 15 flange on a 30 x 45 web has z1 = 3 and 9 · 13.5 · 15 / 28.5 =
        // 63.95.
        const float z1 = (p.dO + hw) / 20.0f, z3 = (p.dU + hw) / 20.0f, c = z1 + z3;
        p.I = (z3 * z3 * A3 * A2 + c * c * A3 * A1 + z1 * z1 * A2 * A1) / p.A + I1 + I2 + I3;
    }
    return p;
}

// Spans and their parts (blocks 11 and 31).
void spans() {
    const int L = heading_group(11, 16);
    request_narrow(31);
    const int name_len = echo.L;
    for (int j = 1; j <= m03.n; ++j) {
        struct Part {
            int k;
            float length;
            int name_row;
        };
        Part parts[3];
        int count = 0;
        const int own = m03.cs(j);
        // A haunch gets its own row only if its section differs from the span's own, so a span has
        // one to three parts. Name row 1 belongs to the main part, hence the offset of 2 for
        // haunch kinds counted from 0.
        if (m03.cs_l(j) != 0 && m03.cs_l(j) != own)
            parts[count++] = {m03.cs_l(j), m03.haunch_l(j), m03.hkind_l(j) + 2};
        parts[count++] = {own, m03.length(j) - m03.haunch_l(j) - m03.haunch_r(j), 1};
        if (m03.cs_r(j) != 0 && m03.cs_r(j) != own)
            parts[count++] = {m03.cs_r(j), m03.haunch_r(j), m03.hkind_r(j) + 2};
        for (int i = 0; i < count; ++i) {
            const Part &part = parts[i];
            const PartValues p = part_values(part.k, j);
            // Only the main part sets the span's area; the factor turns units of 100 cm² back into
            // cm², 18 into 1800.
            if (part.name_row == 1)
                m03.area(j) = 100.0f * p.A;
            std::string r = padded(plat::fmt_line("(I2,F8.3,2X,A7,I2,F8.3,4F7.1,A1)",
                                                  {j, m03.length(j), narrow(part.name_row, 1, name_len),
                                                   part.k, part.length, p.b1, p.b2, p.bO, p.bU, " "}));
            // Eight characters of the moment of inertia from its first digit: a large one loses
            // decimals rather than its leading digits.
            const std::string buffer = plat::fmt_line("(F12.5)", {p.I});
            // 3333.33333 starts at index 2 and becomes "3333.333", 54.00000 starts at 4 and fits
            // exactly. A value below 10 has blanks in all five places tested, so the start stays 4
            // and the field opens with a blank.
            std::size_t first = 4;
            for (std::size_t c = 0; c < 5; ++c)
                if (buffer[c] != ' ') {
                    first = c;
                    break;
                }
            r.replace(58, 8, buffer.substr(first, 8));
            // Further parts of the same span do not repeat its number and length.
            if (i > 0)
                blank(r, 1, 12);
            if (p.b1 == 0.0f)
                blank(r, 30, 36);
            if (p.b2 == 0.0f)
                blank(r, 37, 43);
            if (p.bO == 0.0f)
                blank(r, 44, 50);
            if (p.bU == 0.0f)
                blank(r, 51, 57);
            set_wide(i + 1, r);
        }
        for (int i = 1; i <= count; ++i)
            row(i, std::min(L, 66));
    }
    control(15, 0);
    control(26, 1);
}

// The used cross-sections (blocks 12 and 13).
void cross_sections() {
    const int L = heading_group(12, 12);
    request_narrow(13);
    const int name_len = echo.L;
    for (int i = 1; i <= m03.nq; ++i) {
        const int k = m03.used(i);
        const int type = m03.type(k);
        float dO = m03.t_top(k), dU = m03.t_bot(k);
        // The same selection by type as in part_values, so both tables show the same flanges.
        if (type < 4)
            dU = 0.0f;
        if (type < 5 && type != 3)
            dO = 0.0f;
        std::string r = padded(
            plat::fmt_line("(I2,2X,A21,4F7.1,2F6.1)", {k, narrow(type, 1, name_len), m03.b0(k), m03.d(k), dO,
                                                       dU, m03.edge_top(k), m03.edge_bot(k)}));
        if (dO == 0.0f)
            blank(r, 40, 46);
        if (dU == 0.0f)
            blank(r, 47, 53);
        if (m02.concrete == 0 || m02.design == 0)
            blank(r, 54, 65);
        // Type 7 shows only its number and name, which end at column 25.
        if (type == 7)
            blank(r, 26, 65);
        set_wide(1, r);
        row(1, L);
    }
    control(15, 0);
    control(26, 1);
}

// Supports (blocks 17 and 18).
void supports() {
    const int L = heading_group(17, 8);
    request_narrow(18);
    // One narrow row holds three names side by side, picked independently by code. Widths of 10,
    // 12 and 5, for instance, put the support type in columns 1 to 10, the bearing in 11 to 22 and
    // the column in 23 to 27.
    const int w1 = echo.v4, w2 = echo.v5, w3 = echo.v6;
    for (int t = 1; t <= m04.ns; ++t) {
        const int type = m04.type(t);
        std::string r = padded(plat::fmt_line("(A2,2X,A10,F6.1,1X,A12,A5,F11.2,F6.1,F11.2)",
                                              {support_name(t), narrow(type + 1, 1, w1), m04.width(t),
                                               narrow(m04.bearing(t) + 1, w1 + 1, w1 + w2),
                                               narrow(m04.col_code(t) + 1, w1 + w2 + 1, w1 + w2 + w3),
                                               m04.rot_spring(t), m04.fixity(t), m04.vert_spring(t)}));
        if (type == 2)
            blank(r, 14, 66);
        if (m04.rot_spring(t) == 0.0f)
            blank(r, 39, 49);
        if (m04.fixity(t) == 0.0f)
            blank(r, 50, 55);
        if (m04.vert_spring(t) == 0.0f)
            blank(r, 56, 66);
        if (m02.design == 0)
            blank(r, 16, 32);
        set_wide(1, r);
        row(1, L);
    }
    // With the design the beam is calculated on rigid supports (the calculation takes no vertical
    // spring then): a spring listed above must not pass for one that was used.
    bool spring_listed = false;
    for (int t = 1; t <= m04.ns; ++t)
        spring_listed = spring_listed || (m04.type(t) != 2 && m04.vert_spring(t) != 0.0f);
    if (m02.design == 1 && spring_listed)
        line(" Wegfedern werden bei Bemessung nicht angesetzt (starre Lager).");
    control(15, 0);
    control(26, 1);
}

// Columns below and above the supports (blocks 19 and 20).
void columns() {
    int L = 0, w1 = 0, w2 = 0;
    bool any = false;
    for (int t = 1; t <= m04.ns; ++t) {
        const int c = m04.col_code(t);
        if (c == 0)
            continue;
        // The heading waits for the first support with a column; a beam without columns writes
        // nothing here, not even the closing control lines.
        if (!any) {
            L = heading_group(19, 0);
            request_narrow(20);
            w1 = echo.v4;
            w2 = echo.v5;
            any = true;
        }
        int rows = 0;
        // Code 1 is a column below, 2 one above and 3 both; with 3 the second row leaves out the
        // support letter.
        if (c == 1 || c == 3)
            set_wide(++rows, padded(plat::fmt_line("(A2,6X,A6,F9.3,2F9.1,3X,A12)",
                                                   {support_name(t), narrow(1, 1, w1), m04.below_h(t),
                                                    m04.below_d2(t), m04.below_d1(t),
                                                    narrow(m04.below_fix(t) + 1, w1 + 1, w1 + w2)})));
        if (c == 2 || c == 3)
            set_wide(++rows,
                     padded(plat::fmt_line("(A2,6X,A6,F9.3,2F9.1,3X,A12)",
                                           {c == 3 ? std::string(" ") : support_name(t), narrow(2, 1, w1),
                                            m04.above_h(t), m04.above_d2(t), m04.above_d1(t),
                                            narrow(m04.above_fix(t) + 1, w1 + 1, w1 + w2)})));
        for (int k = 1; k <= rows; ++k)
            row(k, L);
    }
    if (any) {
        control(15, 0);
        control(26, 1);
    }
}

std::string picture_name(const plat::Text<8> &prefix, std::string_view number) {
    return std::string(prefix.view()) + std::string(number);
}

// True when an opening of span r (index o of the opening arrays) reaches into a flange of the
// span's cross-section: above the lower edge of a top flange or below the upper edge of a bottom one.
bool cuts_flange(int r, int o) {
    const int k = m03.cs(r), type = m03.type(k);
    // A zero ov1 marks an opening as absent.
    if (m06.ov1(o) == 0.0f)
        return false;
    const float top = m06.ov4(o), bottom = m06.ov4(o) + m06.ov3(o);
    const bool top_flange = type == 3 || type == 5 || type == 6, bottom_flange = type >= 4 && type <= 6;
    // The tolerance lets an opening touch the flange edge. With a top flange of 15, an opening
    // starting 10 below the top cuts it, one starting at 15 does not.
    return (top_flange && top < m03.t_top(k) - 0.001f) ||
           (bottom_flange && bottom > m03.d(k) - m03.t_bot(k) + 0.001f);
}

// A note under the openings for each span whose opening reaches into a flange (block 101): the
// chord beside it is designed as the web alone.
void flange_notes() {
    for (int r = 1; r <= m03.n; ++r) {
        // The second opening of a span is stored ten places after the first, which works for up to
        // ten spans.
        if (!cuts_flange(r, r) && !cuts_flange(r, 10 + r))
            continue;
        // Requested again for every note, since placing the span number has overwritten the mark
        // in the row.
        request_wide(101);
        std::string s(echo.wide(1).view());
        place(s, plat::fmt_line("(I2)", {r}), "xx");
        set_wide(1, s);
        line("");
        row(1, echo.L);
        row(2, echo.L);
    }
}

// Web openings (block 14); counts the spans with openings.
void web_openings() {
    m06.open_count = 0;
    for (int r = 1; r <= m03.n; ++r) {
        if (m06.ov1(r) + m06.ov1(10 + r) == 0.0f)
            continue;
        // The count doubles as the flag that the heading has been written.
        if (m06.open_count == 0)
            heading_group(14, 0);
        ++m06.open_count;
        std::string s = padded(plat::fmt_line("(I3,2X,8F7.1)", {r, m06.ov1(r), m06.ov4(r), m06.ov2(r),
                                                                m06.ov3(r), m06.ov1(10 + r), m06.ov4(10 + r),
                                                                m06.ov2(10 + r), m06.ov3(10 + r)}));
        if (m06.ov1(r) == 0.0f)
            blank(s, 6, 33);
        if (m06.ov1(10 + r) == 0.0f)
            blank(s, 34, 61);
        set_wide(1, s);
        row(1, echo.L);
    }
    if (m06.open_count > 0) {
        control(15, 0);
        // The notes come after the table is complete because their requests replace echo.L, which
        // the opening rows still use.
        flange_notes();
        control(26, 1);
    }
}

void beam_pictures(const plat::Text<8> &prefix) {
    bool drawable = false;
    // One used section of a type other than 7 is enough for the pictures.
    for (int i = 1; i <= m03.nq && !drawable; ++i)
        drawable = m03.type(m03.used(i)) != 7;
    if (!drawable)
        return;
    if (picture_chosen(2)) {
        line("");
        control(23, 3);
        control(24, 12);
        control(25, 0, picture_name(prefix, "105"));
    }
    if (picture_chosen(3)) {
        line("");
        control(23, 3);
        control(9, 13);
        control(24, 12);
        control(25, 0, picture_name(prefix, "106"));
        control(23, 1);
    }
}

} // namespace

void Atxte1(int &print_channel, const plat::Text<8> &prefix) {
    echo.print = print_channel;
    const bool print_run = msk::commal.status == 5;
    const int text_mode = m07.text_mode, graph_mode = m07.graph_mode;
    // Graph mode 0 makes picture_chosen false for every selection. Both modes are shared state, so
    // the saved values go back at the end.
    if (print_run) {
        m07.text_mode = 1;
        m07.graph_mode = 0;
    }
    general_data();
    spans();
    cross_sections();
    supports();
    columns();
    if (picture_chosen(1)) {
        line("");
        control(23, 3);
        control(24, 12);
        control(25, 0, picture_name(prefix, "101"));
        control(23, 1);
    }
    if (m02.openings != 0)
        web_openings();
    beam_pictures(prefix);
    if (print_run) {
        m07.text_mode = text_mode;
        m07.graph_mode = graph_mode;
    }
}

} // namespace qel
