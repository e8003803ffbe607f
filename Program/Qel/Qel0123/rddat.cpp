// Reading the position's input file into m02 to m07, in the current layout and in the older one
// without the records R2 and R3. Counts in the file are checked against the maxima of the blocks
// before they are used, so a damaged file ends the reading with a message instead of a crash.
#include "Program/Qel/Qel0123/wrdat.h"

#include "Library/Msklib/shell/loadbind.h"
#include "Program/Qel/Qel0123/beamfiles.h"
#include "Program/Qel/Qel0123/freerec.h"
#include "Program/Qel/Qel0123/services.h"
#include "Program/Qel/files/arb1_records.h"
#include "incl/m02.h"
#include "incl/m03.h"
#include "incl/m04.h"
#include "incl/m05.h"
#include "incl/m06.h"
#include "incl/m07.h"
#include "platform/runtime/channel.h"
#include "platform/runtime/cp850_literal.h"

#include <cmath>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

namespace qel {

namespace {

using plat::slice;
using namespace plat::literals;

// Number of load slots in the file for a load count, or -1 when the count is outside the blocks.
int load_slots_of(int count) {
    if (count < 0)
        return -1;
    if (count <= 99)
        return count <= 40 ? count : -1;
    return entered_loads(count) + selfweight_loads(count) <= 40 ? 40 : -1;
}

// Plausible bounds of the values the masks take (their fields hold no more): span and haunch
// lengths, load distances and row lengths up to 100 m, cross-section sizes up to 1000 cm and
// effective widths up to 10000 cm, a given moment of inertia up to 100000 · 10⁴ cm⁴, load
// ordinates up to 100000 kN/m, kN or kNm. A value beyond them (a damaged or hand-made file) would
// be calculated and drawn without meaning; it is refused, naming the value.
constexpr float kMaxLength = 100.0f, kMaxSize = 1000.0f, kMaxWidth = 10000.0f, kMaxInertia = 100000.0f,
                kMaxLoad = 100000.0f;

std::string shown(float value) {
    std::ostringstream text;
    text << std::setprecision(6) << value;
    return text.str();
}

// The reason for a value beyond its bound, or an empty text when it is plausible; a value that is
// no number (NaN) is beyond every bound.
std::string beyond(float value, float bound, std::string_view what, const std::string &unit) {
    if (std::fabs(value) <= bound)
        return "";
    return std::string(what) + " " + shown(value) + (unit.empty() ? "" : " " + unit) +
           std::string(" liegt außerhalb von ±"_cp850) + shown(bound) + (unit.empty() ? "" : " " + unit);
}

std::string span_beyond(int i) {
    const std::string span = " in Feld " + std::to_string(i);
    for (std::string r :
         {beyond(m03.length(i), kMaxLength, std::string("Feldlänge"_cp850) + span, "m"),
          beyond(m03.haunch_l(i), kMaxLength, std::string("Vouten-/Absatzlänge links"_cp850) + span, "m"),
          beyond(m03.haunch_r(i), kMaxLength, std::string("Vouten-/Absatzlänge rechts"_cp850) + span, "m"),
          beyond(m03.bm_top(i), kMaxWidth, std::string("Mitwirkende Breite oben") + span, "cm"),
          beyond(m03.bm_bot(i), kMaxWidth, std::string("Mitwirkende Breite unten") + span, "cm")})
        if (!r.empty())
            return r;
    return "";
}

std::string section_beyond(int k) {
    for (int j = 1; j <= 11; ++j) {
        const bool inertia = j == 7, width = j == 5 || j == 6 || j == 10 || j == 11;
        const float bound = inertia ? kMaxInertia : (width ? kMaxWidth : kMaxSize);
        const std::string r =
            beyond(m03.dim(k, j), bound,
                   "Querschnittswert " + std::to_string(j) + " des Querschnitts " + std::to_string(k),
                   inertia ? "dm4" : "cm");
        if (!r.empty())
            return r;
    }
    return "";
}

std::string load_beyond(int i, int j) {
    const std::string load = " der Last " + std::to_string(i) + ", Zeile " + std::to_string(j);
    for (std::string r : {beyond(m05.a(i, j), kMaxLength, std::string("Abstand/Länge"_cp850) + load, "m"),
                          beyond(m05.g(i, j), kMaxLoad, std::string("Ständiger Wert"_cp850) + load, ""),
                          beyond(m05.p(i, j), kMaxLoad, std::string("Verkehrswert") + load, "")})
        if (!r.empty())
            return r;
    return "";
}

// The reader proper; returns its status and leaves the phase in kread, the number of the last
// line read in line and the reason of a refused value in reason.
int read_all(int unit, int &kread, int &line, std::string &reason) {
    RecordReader in(unit);
    // the line read last, unless a check after the reading names an earlier one
    struct Lines {
        const RecordReader &in;
        int &line;
        int named = 0;
        ~Lines() { line = named > 0 ? named : in.lines(); }
    } lines{in, line};
    int st = 0;
    auto rec = [&](int s) {
        st = s;
        return st == 0;
    };
    auto bad = [&](bool wrong) {
        if (wrong)
            st = kBadCount;
        return wrong;
    };
    auto implausible = [&](const std::string &why) {
        reason = why;
        return bad(!why.empty());
    };

    kread = 1;
    int ignored = 0;
    if (!rec(arb1::design(in, ignored, m02.dflt_marker)))
        return st;
    if (m02.dflt_marker == 100)
        m02.dflt_marker = 1; // files written before the marker was kept out of them

    kread = 2;
    int n = m03.n;
    if (!rec(arb1::span_layout(in, n)))
        return st;
    if (n == 10000) {
        if (!rec(arb1::unit_weight(in)))
            return st;
        if (!rec(arb1::span_layout(in, n)))
            return st;
    } else {
        m02.unit_weight = 25.0f;
        m02.selfweight = 0;
    }
    if (n > kMaxSpans)
        reason = std::string("höchstens "_cp850) + std::to_string(kMaxSpans) + " Felder, die Datei hat " +
                 std::to_string(n);
    if (bad(n < 1 || n > kMaxSpans))
        return st;
    m03.n = n;

    kread = 3;
    auto no_number = [](int k) { return k < 1 || k > kMaxSections; };
    auto outside = [](int v, int lo, int hi) { return v < lo || v > hi; };
    std::vector<int> span_line(std::size_t(m03.n) + 1, 0);
    for (int i = 1; i <= m03.n; ++i) {
        if (!rec(arb1::span(in, i)))
            return st;
        // The cross-section numbers of a span index the cross-section table; the end numbers must be
        // sections for a variable span and may be 0 (none) for a constant one, whose listing still
        // shows an end section other than its own, and the kinds of its ends (haunch or step).
        if (bad(no_number(m03.cs(i)) || outside(m03.cs_l(i), 0, kMaxSections) ||
                outside(m03.cs_r(i), 0, kMaxSections) || outside(m03.hkind_l(i), 0, 1) ||
                outside(m03.hkind_r(i), 0, 1) ||
                (m03.kind(i) == 1 && (no_number(m03.cs_l(i)) || no_number(m03.cs_r(i))))) ||
            implausible(span_beyond(i)))
            return st;
        span_line[std::size_t(i)] = in.lines();
    }
    int nq = m03.nq;
    if (!rec(arb1::number(in, nq)))
        return st;
    if (bad(nq < 1 || nq > kMaxSections))
        return st;
    m03.nq = nq;
    for (int q = 1; q <= m03.nq; ++q) {
        int k = m03.used(q);
        if (!rec(arb1::number(in, k)))
            return st;
        if (bad(k < 1 || k > kMaxSections))
            return st;
        m03.used(q) = k;
    }
    // Every cross-section a span names must be in the used list: the writer keeps the sections of
    // that list only, so a file naming another could not be saved and read back.
    auto listed = [](int k) {
        for (int q = 1; q <= m03.nq; ++q)
            if (m03.used(q) == k)
                return true;
        return false;
    };
    for (int i = 1; i <= m03.n; ++i)
        if (bad(!listed(m03.cs(i)) || (m03.kind(i) == 1 && (!listed(m03.cs_l(i)) || !listed(m03.cs_r(i)))))) {
            lines.named = span_line[std::size_t(i)];
            return st;
        }
    for (int q = 1; q <= m03.nq; ++q) {
        const int k = m03.used(q);
        if (!rec(arb1::section(in, k)))
            return st;
        if (bad(outside(m03.type(k), 1, 7)) || implausible(section_beyond(k)))
            return st;
    }

    kread = 4;
    int ns = m04.ns;
    if (!rec(arb1::support_layout(in, ns)))
        return st;
    if (bad(ns < 1 || ns > kMaxSupports))
        return st;
    m04.ns = ns;
    kread = 5;
    for (int k = 1; k <= m04.ns; ++k) {
        if (!rec(arb1::support(in, k)))
            return st;
        // the kinds of support, bearing and column name the lines of their lists
        if (bad(outside(m04.type(k), 0, 3) || outside(m04.bearing(k), 0, 2) ||
                outside(m04.col_code(k), 0, 3)))
            return st;
    }

    kread = 6;
    int count = m05.count;
    if (!rec(arb1::load_layout(in, count)))
        return st;
    const int nlw = load_slots_of(count);
    if (bad(nlw < 0))
        return st;
    m05.count = count;
    kread = 7;
    for (int i = 1; i <= nlw; ++i)
        if (!rec(arb1::load_kind(in, i)) || bad(outside(m05.kind(i), 0, 4)))
            return st;
    kread = 8;
    for (int i = 1; i <= nlw; ++i)
        for (int j = 1; j <= 5; ++j)
            if (!rec(arb1::load_values(in, i, j)) || implausible(load_beyond(i, j)))
                return st;

    kread = 9;
    int rows = m05.table_rows;
    if (!rec(arb1::number(in, rows)))
        return st;
    if (bad(rows < 0 || rows > 10))
        return st;
    m05.table_rows = rows;
    std::vector<int> scratch(std::size_t(nlw), 0); // the zero table is read and dropped
    for (int r = 1; r <= rows; ++r)
        if (!rec(arb1::load_table_row(in, scratch)))
            return st;

    kread = 10;
    const int spans = m03.n;
    if (!rec(arb1::calc_switches(in)) || !rec(arb1::redistribution(in)) || !rec(arb1::states(in)) ||
        !rec(arb1::span_reals(in, spans)) || !rec(arb1::span_ints(in, spans)) ||
        !rec(arb1::opening_count(in)))
        return st;
    for (auto *ov : {&m06.ov1, &m06.ov2, &m06.ov3, &m06.ov4})
        for (int opening = 0; opening <= 1; ++opening)
            if (!rec(arb1::opening_values(in, *ov, opening, spans)))
                return st;
    if (!rec(arb1::creep(in)) || !rec(arb1::crack_width(in)) || !rec(arb1::option_reals(in)))
        return st;

    kread = 11;
    if (!rec(arb1::output_modes(in)) || !rec(arb1::text_choices(in)))
        return st;

    // Graphics selections: a tenth value of 10 marks the current layout, whose record 3 carries text
    // selections 9 to 12 in its first four places and is followed by record 4.
    kread = 12;
    m07.graph_sel(10) = 0;
    int values = 10;
    for (;;) {
        if (!rec(in.read({slice(m07.graph_sel, 1, values)})))
            return st;
        ++kread;
        if (m07.graph_sel(10) != 10)
            break;
        for (int k = 1; k <= 4; ++k)
            m07.text_sel(8 + k) = m07.graph_sel(k);
        values = 12;
    }
    return 0;
}

} // namespace

LastRead last_read;

int last_read_phase() {
    return last_read.phase;
}

int last_read_line() {
    return last_read.line;
}

const std::string &last_read_reason() {
    return last_read.reason;
}

bool fixity_and_spring(int k) {
    return (k == 1 || k == m04.ns) && m04.fixity(k) > 0.009f && m04.rot_spring(k) > 0.01f;
}

void Rddat(int &channel, int &status) {
    if (load_transfer_switch != 0)
        msk::Lwinit(0, 42, 5, 2);
    if (channel == 0)
        channel = open_beam_file("ARB1", status);
    int kread = 1, line = 0;
    std::string reason;
    int st = plat::channels().is_open(channel) ? read_all(channel, kread, line, reason) : plat::kIoNotOpen;
    plat::channels().close(channel);
    last_read = {kread, line, st > 0 ? reason : ""};

    if (st == plat::kIoEof) {
        window_line(free_line({"FEHLER -ENDE VON QELINP ERREICHT VOR LESEENDE ", st}));
        window_line(free_line({"KREAD=", kread}));
    } else if (st > 0) {
        window_line(free_line({"LESEFEHLE IN QELINP.DAT : IOSTAT= ", st, "KREAD=", kread}));
    } else {
        st = 0; // other negative statuses count as success
    }

    // No web opening of a removed span survives.
    for (int i = m03.n + 1; i <= kMaxSpans; ++i)
        for (auto *ov : {&m06.ov1, &m06.ov2, &m06.ov3, &m06.ov4}) {
            (*ov)(i) = 0.0f;
            (*ov)(10 + i) = 0.0f;
        }
    status = st;
}

} // namespace qel
