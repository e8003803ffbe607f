// The records of the engine's result file "MRVDAT.<n>", one struct per record code. Each struct names
// its slots once in `slots`; to_record and from_record walk that list, so the writer in the engine and
// the readers in the output program cannot disagree on where a value lies. Lengths in m, forces in kN,
// steel in cm² (stirrups cm²/m), stresses in MN/m², unless a field says otherwise.
#pragma once

#include "Program/Qel/files/result_record.h"

#include <array>
#include <cstring>
#include <string>

namespace qel {

// 0: the first title line, 80 characters over the slots from IW1 on (20 bytes of IW, 60 of W).
struct TitleRecord {
    static constexpr int kCode = 0;
    std::string text;
    template <class Io, class R> static void slots(Io &io, R &r) { io.text(r.text); }
};

// 10: the run.
struct RunRecord {
    static constexpr int kCode = 10;
    int sequence = 0, order = 0, spans = 0, slab = 0, not_static = 0;
    double unit_weight = 0;             // [kN/m³]
    int echo_off = 0, negative_off = 0; // the two switches, packed as two integers into W2
    template <class Io, class R> static void slots(Io &io, R &r) {
        io.iw(1, r.sequence), io.iw(2, r.order), io.iw(3, r.spans), io.iw(4, r.slab), io.iw(5, r.not_static);
        io.w(1, r.unit_weight);
        io.pair(2, r.echo_off, r.negative_off);
    }
};

// 20: the modulus of the concrete.
struct ModulusRecord {
    static constexpr int kCode = 20;
    double e_modulus = 0; // [kN/m²]
    template <class Io, class R> static void slots(Io &io, R &r) { io.w(1, r.e_modulus); }
};

// 30: a cross-section.
struct SectionRecord {
    static constexpr int kCode = 30;
    int section = 0, kind = 0;
    std::array<double, 6> dims{};         // W1-W6
    double edge_top = 0, edge_bottom = 0; // edge distances [cm]
    double inertia = 0, area = 0;         // [m⁴], [m²]
    template <class Io, class R> static void slots(Io &io, R &r) {
        io.iw(1, r.section), io.iw(2, r.kind);
        for (int k = 0; k < 6; ++k)
            io.w(1 + k, r.dims[k]);
        io.w(7, r.edge_top), io.w(8, r.edge_bottom), io.w(9, r.inertia), io.w(10, r.area);
    }
};

// 50: a span.
struct SpanRecord {
    static constexpr int kCode = 50;
    int span = 0, cs_left = 0, cs_main = 0, cs_right = 0, divisions = 0;
    double length = 0, part_left = 0, part_right = 0, stirrup_area = 0;
    template <class Io, class R> static void slots(Io &io, R &r) {
        io.iw(1, r.span), io.iw(2, r.cs_left), io.iw(3, r.cs_main), io.iw(4, r.cs_right),
            io.iw(5, r.divisions);
        io.w(1, r.length), io.w(2, r.part_left), io.w(3, r.part_right), io.w(4, r.stirrup_area);
    }
};

// 55: a web opening of the input.
struct OpeningRecord {
    static constexpr int kCode = 55;
    int span = 0;
    double from_left = 0, from_top = 0, height = 0, length = 0;
    template <class Io, class R> static void slots(Io &io, R &r) {
        io.iw(1, r.span);
        io.w(1, r.from_left), io.w(2, r.from_top), io.w(3, r.height), io.w(4, r.length);
    }
};

// 60: a support.
struct SupportRecord {
    static constexpr int kCode = 60;
    int support = 0, kind = 0, underpinning = 0;  // kind 1 hinged, 2 free, 3 fixed, -1 elastic
    double width = 0, spring = 0, rot_spring = 0; // [m], [kN/m], [kNm/rad]
    double width_above = 0, width_below = 0, thickness_above = 0, thickness_below = 0;
    double length_above = 0, length_below = 0, fixity_above = 0, fixity_below = 0, settlement = 0;
    template <class Io, class R> static void slots(Io &io, R &r) {
        io.iw(1, r.support), io.iw(2, r.kind), io.iw(3, r.underpinning);
        io.w(1, r.width), io.w(2, r.spring), io.w(3, r.rot_spring);
        io.w(4, r.width_above), io.w(5, r.width_below), io.w(6, r.thickness_above),
            io.w(7, r.thickness_below);
        io.w(8, r.length_above), io.w(9, r.length_below), io.w(10, r.fixity_above), io.w(11, r.fixity_below);
        io.w(12, r.settlement);
    }
};

// 70: a load of the spans (kind 0 Q, 1 P, 2 M, 3 T) with up to five values G, P and length S.
struct LoadRecord {
    static constexpr int kCode = 70;
    struct Value {
        double g = 0, p = 0, s = 0;
    };
    int first_span = 0, last_span = 0, kind = 0, count = 0, load_case = 0;
    std::array<Value, 5> values{};
    template <class Io, class R> static void slots(Io &io, R &r) {
        io.iw(1, r.first_span), io.iw(2, r.last_span), io.iw(3, r.kind), io.iw(4, r.count),
            io.iw(5, r.load_case);
        for (int j = 0; j < 5; ++j)
            io.w(3 * j + 1, r.values[j].g), io.w(3 * j + 2, r.values[j].p), io.w(3 * j + 3, r.values[j].s);
    }
};

// 80: a load over whole spans (kind 0 KO ... 5 DB).
struct SpanLoadRecord {
    static constexpr int kCode = 80;
    int first_span = 0, last_span = 0, kind = 0, load_case = 0;
    double g = 0, p = 0, s1 = 0, s2 = 0;
    template <class Io, class R> static void slots(Io &io, R &r) {
        io.iw(1, r.first_span), io.iw(2, r.last_span), io.iw(3, r.kind), io.iw(4, r.load_case);
        io.w(1, r.g), io.w(2, r.p), io.w(3, r.s1), io.w(4, r.s2);
    }
};

// 85: the crack width of RISSE.
struct CrackRecord {
    static constexpr int kCode = 85;
    double width = 0;
    template <class Io, class R> static void slots(Io &io, R &r) { io.w(1, r.width); }
};

// 90: DURBIE.
struct CreepRecord {
    static constexpr int kCode = 90;
    double creep = 0, shrinkage = 0, share = 0;
    template <class Io, class R> static void slots(Io &io, R &r) {
        io.w(1, r.creep), io.w(2, r.shrinkage), io.w(3, r.share);
    }
};

// 100: the output points of SCHNITT for one span.
struct CutRecord {
    static constexpr int kCode = 100;
    int span = 0;
    std::array<double, 10> x{};
    template <class Io, class R> static void slots(Io &io, R &r) {
        io.iw(1, r.span);
        for (int k = 0; k < 10; ++k)
            io.w(1 + k, r.x[k]);
    }
};

// 110, 120, 125, 130, 150, 160, 170: one option switch each.
struct SwitchRecord {
    int value = 0;
    template <class Io, class R> static void slots(Io &io, R &r) { io.iw(1, r.value); }
};

// 140: the variant of the moment redistribution and its factors.
struct VariantRecord {
    static constexpr int kCode = 140;
    int variant = 0;
    double sabmin = 0, sanheb = 0;
    template <class Io, class R> static void slots(Io &io, R &r) {
        io.iw(1, r.variant);
        io.w(1, r.sabmin), io.w(2, r.sanheb);
    }
};

// 180: the five values of DRUPLOT.
struct PlotRecord {
    static constexpr int kCode = 180;
    std::array<int, 5> values{};
    template <class Io, class R> static void slots(Io &io, R &r) {
        for (int k = 0; k < 5; ++k)
            io.iw(1 + k, r.values[k]);
    }
};

// 182: the eight values of GRAFIK.
struct PictureRecord {
    static constexpr int kCode = 182;
    std::array<double, 8> values{};
    template <class Io, class R> static void slots(Io &io, R &r) {
        for (int k = 0; k < 8; ++k)
            io.w(1 + k, r.values[k]);
    }
};

// 500: the bending design of one design point. Point kinds: 0 support axis, 1 face, 2 h/2 beside
// the face, 3 smallest, 4 largest field moment. Rules of BM: 0 none, 1 minimum face moment, 2 minimum
// field moment, 3 limited negative field moment, 4 rounded over the support.
struct DesignPointRecord {
    static constexpr int kCode = 500;
    int span = 0, kind = 0, top_bar = 0, top_spacing = 0, bottom_bar = 0; // bars from the crack check
    double x = 0, q_max = 0, m_max = 0, m_min = 0, bm_max = 0, as_bottom = 0, as_top = 0;
    double m_permanent = 0, rule_bm_max = 0, bm_min = 0, rule_bm_min = 0, point_kind = 0;
    template <class Io, class R> static void slots(Io &io, R &r) {
        io.iw(1, r.span), io.iw(2, r.kind), io.iw(3, r.top_bar), io.iw(4, r.top_spacing),
            io.iw(5, r.bottom_bar);
        io.w(1, r.x), io.w(2, r.q_max), io.w(3, r.m_max), io.w(4, r.m_min), io.w(5, r.bm_max);
        io.w(6, r.as_bottom), io.w(7, r.as_top), io.w(8, r.m_permanent), io.w(9, r.rule_bm_max);
        io.w(10, r.bm_min), io.w(11, r.rule_bm_min), io.w(12, r.point_kind);
    }
};

// 510: the bending design of one output point (long listing).
struct OutputPointRecord {
    static constexpr int kCode = 510;
    int span = 0, top_bar = 0, top_spacing = 0, bottom_bar = 0, bottom_spacing = 0; // from the crack check
    double x = 0, q_max = 0, q_min = 0, m_permanent = 0, m_max = 0, m_min = 0, bm_max = 0, bm_min = 0;
    double as_bottom = 0, as_top = 0, rule_bm_max = 0, rule_bm_min = 0, equal_division = 0;
    template <class Io, class R> static void slots(Io &io, R &r) {
        io.iw(1, r.span), io.iw(2, r.top_bar), io.iw(3, r.top_spacing), io.iw(4, r.bottom_bar);
        io.iw(5, r.bottom_spacing);
        io.w(1, r.x), io.w(2, r.q_max), io.w(3, r.q_min), io.w(4, r.m_permanent), io.w(5, r.m_max);
        io.w(6, r.m_min), io.w(7, r.bm_max), io.w(8, r.bm_min), io.w(9, r.as_bottom), io.w(10, r.as_top);
        io.w(11, r.rule_bm_max), io.w(12, r.rule_bm_min), io.w(13, r.equal_division);
    }
};

// 520: the zero points of the moment envelopes of one span, 0 for none.
struct ZeroPointRecord {
    static constexpr int kCode = 520;
    int span = 0;
    double min_from_left = 0, min_from_right = 0, max_from_left = 0, max_from_right = 0;
    template <class Io, class R> static void slots(Io &io, R &r) {
        io.iw(1, r.span);
        io.w(1, r.min_from_left), io.w(2, r.min_from_right), io.w(3, r.max_from_left),
            io.w(4, r.max_from_right);
    }
};

// 530: the forces of one support, each less the settlement force, and the smaller and the larger
// moment of a rotational spring [kNm].
struct SupportForceRecord {
    static constexpr int kCode = 530;
    int support = 0;
    double permanent = 0, full = 0, minimum = 0, maximum = 0, spring_min = 0, spring_max = 0;
    template <class Io, class R> static void slots(Io &io, R &r) {
        io.iw(1, r.support);
        io.w(1, r.permanent), io.w(2, r.full), io.w(3, r.minimum), io.w(4, r.maximum);
        io.w(5, r.spring_min), io.w(6, r.spring_max);
    }
};

// 540, 541: the shear design of one point (541: the second pass over the output points).
struct ShearPointRecord {
    static constexpr int kCode = 540;
    static constexpr int kSecondPass = 541;
    int span = 0, part = 0, zone = 0; // part 0 left, 1 right of the zero of the shear; zone 1-3
    double x = 0, shear_zero = 0, m = 0, z = 0, q_reduced = 0, q_haunch = 0, tau0 = 0, tau = 0;
    double stirrups_min = 0, stirrups = 0, q_before = 0, tau_before = 0;
    template <class Io, class R> static void slots(Io &io, R &r) {
        io.iw(1, r.span), io.iw(2, r.part), io.iw(3, r.zone);
        io.w(1, r.x), io.w(2, r.shear_zero), io.w(3, r.m), io.w(4, r.z), io.w(5, r.q_reduced);
        io.w(6, r.q_haunch), io.w(7, r.tau0), io.w(8, r.tau), io.w(9, r.stirrups_min), io.w(10, r.stirrups);
        io.w(11, r.q_before), io.w(12, r.tau_before);
    }
};

// 550, 551: the shear design of one part (551: second pass). Inclined bars -1 when the span has more
// than one zero of the shear.
struct ShearPartRecord {
    static constexpr int kCode = 550;
    static constexpr int kSecondPass = 551;
    double inclined = 0, stirrups_min = 0;
    template <class Io, class R> static void slots(Io &io, R &r) {
        io.w(1, r.inclined), io.w(2, r.stirrups_min);
    }
};

// 546: the forces at a web opening's left edge, middle and right edge.
struct OpeningForceRecord {
    static constexpr int kCode = 546;
    struct Forces {
        double m_max = 0, m_min = 0, q_max = 0, q_min = 0;
    };
    int span = 0;
    double from_left = 0;
    std::array<Forces, 3> at{}; // left edge, middle, right edge
    template <class Io, class R> static void slots(Io &io, R &r) {
        io.iw(1, r.span);
        io.w(1, r.from_left);
        for (int j = 0; j < 3; ++j)
            io.w(2 + 4 * j, r.at[j].m_max), io.w(3 + 4 * j, r.at[j].m_min), io.w(4 + 4 * j, r.at[j].q_max),
                io.w(5 + 4 * j, r.at[j].q_min);
    }
};

// 5461-5463: the bending design at a web opening's left edge, middle and right edge.
struct OpeningDesignRecord {
    static constexpr int kCode = 5461;
    int span = 0, opening = 0, rule_bm_min = 0, rule_bm_max = 0;
    double x = 0, top_steel = 0, bottom_steel = 0;                             // the top steel negative
    double bm_min_z = 0, bm_max_z = 0, depth_negative = 0, depth_positive = 0; // BM / z [kN], depths
    double m_permanent = 0, m_min = 0, q_min = 0, m_max = 0, q_max = 0, bm_min = 0, bm_max = 0;
    template <class Io, class R> static void slots(Io &io, R &r) {
        io.iw(1, r.span), io.iw(2, r.opening), io.iw(3, r.rule_bm_min), io.iw(4, r.rule_bm_max);
        io.w(1, r.x), io.w(2, r.top_steel), io.w(3, r.bottom_steel), io.w(4, r.bm_min_z), io.w(5, r.bm_max_z);
        io.w(6, r.depth_negative), io.w(7, r.depth_positive), io.w(8, r.m_permanent), io.w(9, r.m_min);
        io.w(10, r.q_min), io.w(11, r.m_max), io.w(12, r.q_max), io.w(13, r.bm_min), io.w(14, r.bm_max);
    }
};

// 547: the chords of a web opening.
struct ChordRecord {
    static constexpr int kCode = 547;
    struct Chord {
        int zone = 0;
        double top = 0, bottom = 0, stirrups = 0, tau = 0, depth = 0; // depth [cm]
    };
    int span = 0, opening = 0;
    double from_left = 0, hanging_left = 0, hanging_right = 0;
    Chord upper{}, lower{};
    template <class Io, class R> static void slots(Io &io, R &r) {
        io.iw(1, r.span), io.iw(2, r.opening), io.iw(3, r.upper.zone), io.iw(4, r.lower.zone);
        io.w(1, r.from_left), io.w(2, r.upper.top), io.w(3, r.upper.bottom), io.w(4, r.lower.top);
        io.w(5, r.lower.bottom), io.w(6, r.upper.stirrups), io.w(7, r.lower.stirrups);
        io.w(8, r.hanging_left), io.w(9, r.hanging_right), io.w(10, r.upper.tau), io.w(11, r.lower.tau);
        io.w(12, r.upper.depth), io.w(13, r.lower.depth);
    }
};

// 555: the deflection of one span (with DURBIE).
struct DeflectionRecord {
    static constexpr int kCode = 555;
    int span = 0;
    double x = 0; // of the largest deflection
    double elastic = 0, state1_start = 0, state1_end = 0, state2_start = 0, state2_end = 0;
    double probable_start = 0, probable_end = 0; // t = 0 and t = oo
    template <class Io, class R> static void slots(Io &io, R &r) {
        io.iw(1, r.span);
        io.w(1, r.x), io.w(2, r.elastic), io.w(3, r.state1_start), io.w(4, r.state1_end);
        io.w(5, r.state2_start), io.w(6, r.state2_end), io.w(7, r.probable_start), io.w(8, r.probable_end);
    }
};

// 9000: a warning (the run goes on); 9999: the fatal end, always the last record (also the echo of a
// KOMBIN line, with number and value 9999).
struct MessageRecord {
    static constexpr int kCode = 9000;
    static constexpr int kFatal = 9999;
    int number = 0;
    double value = 0;
    template <class Io, class R> static void slots(Io &io, R &r) { io.iw(1, r.number), io.w(1, r.value); }
};

namespace record_slots {

// Puts the fields into the slots.
struct Put {
    ResultRecord &rec;
    void iw(int k, int v) { rec.iw(k) = v; }
    void w(int k, double v) { rec.w(k) = v; }
    void pair(int k, int a, int b) {
        const std::int32_t two[2] = {a, b};
        std::memcpy(&rec.w(k), two, sizeof two);
    }
    void text(const std::string &t) {
        std::string s = t;
        s.resize(80, ' ');
        std::memcpy(rec.iw.data(), s.data(), 20);
        std::memcpy(reinterpret_cast<char *>(rec.w.data()), s.data() + 20, 60);
    }
};

// Takes the fields from the slots.
struct Take {
    const ResultRecord &rec;
    void iw(int k, int &v) { v = rec.iw(k); }
    void w(int k, double &v) { v = rec.w(k); }
    void pair(int k, int &a, int &b) {
        std::int32_t two[2];
        std::memcpy(two, &rec.w(k), sizeof two);
        a = two[0], b = two[1];
    }
    void text(std::string &t) {
        t.assign(80, ' ');
        std::memcpy(t.data(), rec.iw.data(), 20);
        std::memcpy(t.data() + 20, reinterpret_cast<const char *>(rec.w.data()), 60);
    }
};

} // namespace record_slots

// The record of `r` under `code` (the struct's own code unless it has several), every other slot 0.
template <class R> ResultRecord to_record(const R &r, int code) {
    ResultRecord rec;
    rec.kenn = code;
    record_slots::Put io{rec};
    R::slots(io, r);
    return rec;
}
template <class R> ResultRecord to_record(const R &r) {
    return to_record(r, R::kCode);
}

template <class R> R from_record(const ResultRecord &rec) {
    R r;
    record_slots::Take io{rec};
    R::slots(io, r);
    return r;
}

} // namespace qel
