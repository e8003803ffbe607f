// The converter of the beam input into the engine input "POS.MRV": units from centimetres and per
// cent to metres and factors, the codes of supports, bearings, haunches and options, and the
// cross-section numbers of the engine (one per span for sections with co-acting widths).
#include "Program/Qel/calc/ruvo3.h"

#include "Library/Msklib/shell/openan.h"
#include "Program/Qel/Qel0123/atxte1.h"
#include "Program/Qel/Qel0123/atxte2.h"
#include "Program/Qel/Qel0123/beamfiles.h"
#include "Program/Qel/Qel0123/bereig.h"
#include "Program/Qel/Qel0123/derive.h"
#include "Program/Qel/Qel0123/qnrakt.h"
#include "Program/Qel/Qel0123/services.h"
#include "Program/Qel/Qel0123/trflst.h"
#include "Program/Qel/Qel0123/wrdat.h"
#include "incl/m02.h"
#include "incl/m03.h"
#include "incl/m04.h"
#include "incl/m05.h"
#include "incl/m06.h"
#include "platform/runtime/channel.h"
#include "platform/runtime/cp850_literal.h"
#include "platform/runtime/format.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace qel {

using namespace plat::literals;

namespace {

// Single-precision limits of the conversion.
constexpr float k01 = 0.01f, k001 = 0.001f, k0001 = 0.0001f, k00001 = 0.00001f;

constexpr const char *kSectionFormat = "(I3,', ',F9.6,',',7(F8.5,','))";
constexpr const char *kSpanFormat =
    "(F7.4,',',I3,',',I3,',',F7.4,',',A1,',',F7.4,',',I3,',',A1,',',F7.4,',',2(I3,','))";
// The settlement in metres to 1/100 mm (the loads mask takes centimetres with two decimals) and a
// degree of fixity with its decimals, so that the engine computes with the values entered.
constexpr const char *kSupportFormat = "(I3,',',A1,',',F9.4,',',A1,',',2(F12.0,','),I3,',',F8.5)";
constexpr const char *kFixitySupportFormat =
    "(I3,',',A1,',',F9.4,',',A1,',',F12.0,',',F12.2,',',I3,',',F8.5)";
constexpr const char *kOpeningFormat = "(I3,',',6(F8.3,','),3(I3,','))";

// A write that failed: the rest of the file is not written.
struct WriteFailed {};

bool chosen(int option) {
    return state_on(m06.state(option));
}

// One line on the engine input; a failed write stops the conversion.
void put(int channel, const std::string &line) {
    if (plat::channels().write_record(channel, line) != 0)
        throw WriteFailed{};
}

void put(int channel, const char *format, plat::FmtArgs items) {
    put(channel, plat::fmt_line(format, items));
}

// The section numbers the spans name, in the order of the used list: the span lines number their
// sections by their place in that list (Iqnrrk), so the section lines must do the same. (In the
// order of first appearance over the spans a haunch section typed before a copied span's own one
// was written under the copy's number, and the spans drew each other's sections.)
std::vector<int> used_sections() {
    std::vector<int> list;
    for (int q = 1; q <= std::min(m03.nq, 15); ++q) {
        const int k = m03.used(q);
        bool named = false;
        for (int s = 1; s <= m03.n; ++s)
            named = named || m03.cs(s) == k || m03.cs_l(s) == k || m03.cs_r(s) == k;
        if (k >= 1 && named && std::find(list.begin(), list.end(), k) == list.end())
            list.push_back(k);
    }
    return list;
}

// One section line: number, H0, B0, H1, B1, H2, B2 and the edge distances in metres. The two flange
// overhangs are those given (per-span lines) or from the flange widths, clamped at 0.
void section_line(int channel, int number, int k, float over1, float over2) {
    auto d = [k](int j) { return m03.dim(k, j); };
    float h0 = d(2) / 100, b0 = d(1) / 100, h1 = 0, b1 = 0, h2 = 0, b2 = 0;
    const int kind = m03.type(k);
    if (kind == 3 || kind == 5 || kind == 6) {
        h1 = d(3) / 100;
        b1 = over1;
    }
    if (kind == 4 || kind == 5 || kind == 6) {
        h2 = d(4) / 100;
        b2 = over2;
    }
    if (kind == 7) {
        // Given by value: B0 = 0 marks it, H0 is the moment of inertia and H1 the area the engine
        // uses for the shear deformation only.
        h0 = d(7) / 10000;
        b0 = 0;
        h1 = h0 > 0 ? std::sqrt(h0) : 0.0f;
    }
    const bool design = m02.design == 1;
    const float hso = design ? d(9) / 100 : 0.0f, hsu = design ? d(8) / 100 : 0.0f;
    put(channel, kSectionFormat, {number, h0, b0, h1, b1, h2, b2, hso, hsu});
}

// The overhang of a flange of width `width` on each side of the web, in metres; a flange no wider
// than the web (or none) has none.
float overhang(float width, float web) {
    return std::max(0.0f, (width - web) / 2 / 100);
}

// The flange width a span line's section acts with: the span's effective width, else the width
// given in the section (a double-T section may give one flange its width and leave the other open).
float flange_width(float given, float effective) {
    return effective > 0.01f ? effective : given;
}

void write_sections(int channel) {
    put(channel, "QUERS");
    const std::vector<int> list = used_sections();
    std::set<int> written;
    for (int k : list) {
        auto d = [k](int j) { return m03.dim(k, j); };
        if (written_per_span(k)) {
            // One line per span that uses it, with that span's co-acting widths; a number Iqnrrk
            // gives twice (a span without widths) is written once.
            for (int s = 1; s <= m03.n; ++s) {
                if (m03.cs(s) != k)
                    continue;
                int kk = k, ss = s;
                const int number = Iqnrrk(kk, ss);
                if (!written.insert(number).second)
                    continue;
                section_line(channel, number, k, overhang(flange_width(m03.b_top(k), m03.bm_top(s)), d(1)),
                             overhang(flange_width(m03.b_bot(k), m03.bm_bot(s)), d(1)));
            }
        }
        int number = 0;
        for (int q = m03.nq; q >= 1; --q)
            if (m03.used(q) == k)
                number = q;
        // A section that no span line wrote (plain, or used only at span ends) keeps its list place.
        if (written.insert(number).second)
            section_line(channel, number, k, overhang(d(5), d(1)), overhang(d(6), d(1)));
    }
}

int number_of(int k, int s) {
    return k >= 1 ? Iqnrrk(k, s) : 0;
}

void write_spans(int channel) {
    put(channel, "FELDER");
    for (int s = 1; s <= m03.n; ++s) {
        const float L = m03.length(s);
        const int qa = number_of(m03.cs(s), s);
        int ql = qa, qr = qa;
        float left = 0, right = 0;
        std::string lletter = "A", rletter = "A";
        if (m03.kind(s) == 1) {
            ql = number_of(m03.cs_l(s), s);
            qr = number_of(m03.cs_r(s), s);
            if (ql == 0)
                ql = qa;
            if (qr == 0)
                qr = qa;
            left = m03.haunch_l(s);
            right = m03.haunch_r(s);
            lletter = m03.hkind_l(s) == 0 ? "V" : "A";
            rletter = m03.hkind_r(s) == 0 ? "V" : "A";
            if (left < k01)
                lletter = "A";
            if (right < k01)
                rletter = "A";
            if (L - left - right < k001 && lletter == "A" && rletter == "A") {
                if (left > right)
                    left -= k001;
                else
                    right -= k001;
            }
            // No left part while the left end has the span's own section: the left end section
            // reaches to the right part. Compared with the engine number of the span's section.
            if (left < k01 && ql == qa)
                left = L - right;
        }
        if (std::fabs(L - left) <= k001) {
            left -= k0001;
            right += k0001;
        }
        if (std::fabs(L - left - right) <= k001) {
            left -= k0001;
            right -= k0001;
        }
        if (left < k00001)
            left = 0;
        if (right < k00001)
            right = 0;
        const auto slab = [](int k) { return k >= 1 && m03.type(k) == 1; };
        const bool all_slab = m03.kind(s) == 1
                                  ? slab(m03.cs(s)) && slab(m03.cs_l(s) ? m03.cs_l(s) : m03.cs(s)) &&
                                        slab(m03.cs_r(s) ? m03.cs_r(s) : m03.cs(s))
                                  : slab(m03.cs(s));
        put(channel, kSpanFormat,
            {L, qa, 10, -1.0f, lletter, left, ql, rletter, right, qr, all_slab ? 2 : 1});
    }
}

// The settlement of support i in metres: the last settlement load whose support is i.
float settlement(int i, int loads) {
    float value = 0;
    for (int k = 1; k <= loads; ++k) {
        if (m05.kind(k) != 4)
            continue;
        const int support = m05.span(k) + (m04.type(1) == 2 ? 1 : 0);
        if (support == i)
            value = m05.a(k, 1) / 100;
    }
    return value;
}

void write_supports(int channel, int loads) {
    put(channel, "LAGER");
    const bool design = m02.design == 1;
    for (int i = 1; i <= m04.ns; ++i) {
        const bool end_support = i == 1 || i == m04.ns;
        // An elastic fixity exists only at an end of the beam; a degree left at an interior
        // support is not taken (the engine takes only hinged interior supports).
        const bool fixity = end_support && std::fabs(m04.fixity(i)) > 0.09f;
        std::string letter = "G";
        if (fixity)
            letter = "E";
        if (m04.type(i) == 2)
            letter = "K";
        if (m04.type(i) == 3)
            letter = "V";
        const char *bearings[] = {"M", "D", "I"};
        const int b = m04.bearing(i);
        const float width = design ? m04.width(i) / 100 : 0.0f;
        const std::string bearing = design ? (b >= 0 && b <= 2 ? bearings[b] : "D") : "D";
        const float translational = design ? 0.0f : m04.vert_spring(i) * 1000;
        float rotational = m04.rot_spring(i) * 1000;
        const bool degree = end_support && m04.fixity(i) > 0.009f;
        if (degree)
            rotational = -m04.fixity(i);
        put(channel, degree ? kFixitySupportFormat : kSupportFormat,
            {i, letter, width, bearing, translational, rotational, i, settlement(i, loads)});
    }
}

void write_openings(int channel) {
    if (m02.openings == 0)
        return;
    bool head = false;
    auto line = [&](int s, float from_left, float top, float height, float length) {
        if (!head)
            put(channel, "OEFFNUNG");
        head = true;
        put(channel, kOpeningFormat, {s, from_left, top, height, length});
    };
    for (int s = 1; s <= m03.n; ++s) {
        if (m06.ov1(s) > 0.009f)
            line(s, m06.ov1(s) / 100, m06.ov4(s) / 100, m06.ov3(s) / 100, m06.ov2(s) / 100);
        const int o = 10 + s;
        if (m06.ov1(o) > 0.009f)
            line(s, (100 * m03.length(s) - m06.ov1(o) - m06.ov2(o)) / 100, m06.ov4(o) / 100, m06.ov3(o) / 100,
                 m06.ov2(o) / 100);
    }
}

// DURBIE: creep coefficient, shrinkage, permanent-load share as a factor. A share of 0 means all
// of the load (the input program's default), written as 1.00 rather than a negative zero, as the
// echo lists it; a creep coefficient of 10 or more gets a field wide enough to be read.
void write_deflection(int channel) {
    put(channel, "DURBIE");
    const int pct = deflection_share_pct();
    const float share = pct == 100 ? 1.0f : pct / 100.0f - k001;
    const float creep = m06.creep;
    const char *format =
        std::fabs(creep) < 9.95f && creep >= 0 ? "(F3.1,',',F9.6,',',F4.2)" : "(F9.2,',',F9.6,',',F4.2)";
    put(channel, format, {creep, m06.shrinkage, share});
}

// An input that cannot be calculated as it stands: the window says so, and the run ends with the
// reason (cp850).
[[noreturn]] void refuse(const std::string &reason) {
    const std::string text = "KEINE BERECHNUNG MOEGLICH";
    window_line(text);
    end_after_failure(text + ": " + reason);
}

} // namespace

void write_engine_input(int channel) {
    for (int i = 1; i <= m04.ns; ++i)
        if (m04.type(i) == 2)
            m04.width(i) = 0;
    // The load count carries the self-weight loads as hundreds; they go to the load list only
    // when the beam has self-weight.
    const int loads = std::min(entered_loads(m05.count), kLoadSlots);
    const int selfweight = selfweight_loads(m05.count);
    try {
        put(channel, "START");
        put(channel, "(I4,',',3(I2,','))", {123, chosen(4) ? 0 : 1, 1, 2});
        put(channel, "STEUER");
        put(channel, "(I3,',',A,',',A,',',F9.1,',',F4.1,',',3(I3,','),F8.6)",
            {m03.n, m02.design == 1 ? " B" : " A", " R", m02.emod, 0.0f, m02.grade, m02.steel_bending,
             m02.steel_shear, 1.0E-5f});
        write_sections(channel);
        write_spans(channel);
        write_supports(channel, loads);
        write_openings(channel);
        m05.count = loads + (m02.selfweight > 0 ? 100 * selfweight : 0);
        int unit = channel;
        Trflst(unit);
        if (m06.redis_pct > 0) {
            put(channel, "SABMIN");
            put(channel, "(F7.4,',')", {m06.redis_pct / 100.0f});
        }
        if (m06.state(1) == 2 || m06.state(1) == 3)
            put(channel, "NOSUBMIN");
        put(channel, "LAGVOL");
        if (chosen(3))
            put(channel, "SUBVOL");
        if (chosen(5))
            put(channel, "NEGMIND");
        if (chosen(6))
            put(channel, "RNDMOM");
        if (chosen(7))
            put(channel, "MXFMOM");
        if (chosen(9)) {
            put(channel, "RISSE");
            put(channel, "(F6.3)", {m06.crack_width});
        }
        if (chosen(8))
            write_deflection(channel);
        put(channel, "LANGDRUCK");
        put(channel, "ENDE");
    } catch (const WriteFailed &) {
        plat::channels().write_record(channel, "TRFER-ERROR");
    }
}

int Ruvo3() {
    int status = 0;
    int channel = 0;
    Rddat(channel, status);
    int closed = 0;
    if (channel != 0)
        msk::Closan(channel, closed);
    // A beam read in part is another beam: nothing of it goes to the engine.
    if (status != 0)
        return status;
    // Only one of a degree of fixity and a rotational spring can act at an end.
    for (int k = 1; k <= m04.ns; ++k)
        if (fixity_and_spring(k))
            refuse("Am Auflager " + support_name(k) +
                   " sind Einspanngrad und Drehfeder zugleich angegeben; es wirkt nur eines von beiden. "
                   "Bitte einen der beiden Werte auf 0 setzen.");
    // The effective widths and the self-weight are built here as the masks build them, so a file
    // that never passed them is calculated as entered. A beam that asks for its self-weight is never
    // calculated without it: an input whose entered loads leave no room for it stops here.
    if (!derive_input_values())
        refuse("Die Lasten aus Eigengewicht passen nicht neben die " +
               std::to_string(entered_loads(m05.count)) +
               std::string(" eingegebenen Lasten; bitte Lasten löschen."_cp850));
    channel = open_beam_file("POS.MRV", status);
    // a load the converter cannot place stops it halfway: that engine input is never taken
    plat::channels().keep_unless_closed(channel);
    write_engine_input(channel);
    msk::Closan(channel, closed);
    return 0;
}

} // namespace qel
