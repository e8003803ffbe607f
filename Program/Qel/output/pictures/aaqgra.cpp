// The shear picture. The stirrups of the span part at the left support are drawn downward, those at
// the right support upward; a slab in zone I needs none. The zone of each section comes from the
// largest shear stress of its span part, compared with the limits of the concrete grade.
#include "Program/Qel/output/pictures/aaqgra.h"

#include "Library/Msklib/metafile/metafile.h"
#include "Program/Qel/Qel0123/ardtxt.h"
#include "Program/Qel/output/abexku.h"
#include "Program/Qel/output/pictures/msskfu.h"
#include "Program/Qel/output/pictures/msstxt.h"
#include "Program/Qel/output/pictures/resultpic.h"
#include "Program/Qel/output/ruvcom.h"
#include "incl/commal.h"
#include "incl/m02.h"
#include "incl/m03.h"
#include "incl/m04.h"
#include "incl/metcom.h"
#include "incl/msskcm.h"
#include "platform/runtime/format.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace qel {

namespace {

constexpr int kNoteRows = 25;

// The two notes of block 60: line 4 (a section too thin for zone III), line 5 (the upper limit,
// with the limit put in place of its first "9").
struct Notes {
    std::string thin, limit;
};

Notes shear_notes(float t03) {
    plat::Arr<plat::Text<70>, kNoteRows> rows;
    int channel = msk::commal.kanarb, length = 10, block = 60, width = 70;
    int L = 0, N = 0, v4 = 0, v5 = 0, v6 = 0, v7 = 0;
    const plat::Text<80> file("AUSQEL.TXT");
    Ardtxt(channel, file, length, block, width, L, N, v4, v5, v6, v7, TextRows(rows));
    Notes notes;
    if (N >= 4)
        notes.thin = std::string(rows(4).view().substr(0, 66));
    if (N >= 5) {
        std::string line(rows(5).view());
        if (const auto at = line.find('9'); at != std::string::npos)
            line.replace(at, 4, plat::fmt_f(t03, 4, 2, true));
        notes.limit = line.substr(0, 66);
    }
    return notes;
}

// One point of the two curves: C1 drawn downward (left span parts), C2 upward (right span parts).
struct ShearCurves {
    std::vector<float> X, C1, C2;
    std::vector<int> L1, L2;
    int n() const { return static_cast<int>(X.size()); }
    void add(float x) {
        X.push_back(x);
        C1.push_back(0);
        C2.push_back(0);
        L1.push_back(-1);
        L2.push_back(-1);
    }
    void drop() {
        X.pop_back();
        C1.pop_back();
        C2.pop_back();
        L1.pop_back();
        L2.pop_back();
    }
    float &x(int k) { return X[static_cast<std::size_t>(k - 1)]; }
    float &c1(int k) { return C1[static_cast<std::size_t>(k - 1)]; }
    float &c2(int k) { return C2[static_cast<std::size_t>(k - 1)]; }
    int &l1(int k) { return L1[static_cast<std::size_t>(k - 1)]; }
    int &l2(int k) { return L2[static_cast<std::size_t>(k - 1)]; }
};

bool is_slab(int cs) {
    return cs >= 1 && cs <= 15 && m03.type(cs) == 1;
}

// The records 541 from where the reader stands: records 551 and codes of 9000 and more passed over,
// any other code ends them.
template <typename Take> void shear_records(GroupReader &reader, Take &&take) {
    constexpr int point = ShearPointRecord::kSecondPass, part = ShearPartRecord::kSecondPass;
    bool started = false;
    while (const ResultRecord *r = reader.next()) {
        if (!started && r->kenn != point)
            continue;
        started = true;
        if (r->kenn == part || r->kenn >= kFirstWarningCode)
            continue;
        if (r->kenn != point || !take(from_record<ShearPointRecord>(*r)))
            return;
    }
}

} // namespace

ShearLimits shear_limits(int grade) {
    struct Row {
        int grade;
        ShearLimits limits;
    };
    // clang-format off
    static constexpr Row table[] = {
        //        t011   t012   t02   t03
        {15, {0.35f, 0.5f,  1.2f, 2.0f}},
        {25, {0.5f,  0.75f, 1.8f, 3.0f}},
        {35, {0.6f,  1.0f,  2.4f, 4.0f}},
        {45, {0.7f,  1.1f,  2.7f, 4.5f}},
        {55, {0.8f,  1.25f, 3.0f, 5.0f}},
    };
    // clang-format on
    for (const Row &r : table)
        if (r.grade == grade)
            return r.limits;
    return table[0].limits;
}

int shear_zone(const ShearLimits &limits, bool slab, float tau, float k) {
    if ((slab && tau <= (limits.t011 + 0.004f) * k) || (!slab && tau <= limits.t012 + 0.004f))
        return 1;
    return tau <= limits.t02 + 0.004f ? 2 : 3;
}

float slab_factor(bool slab, float h, bool hinged_end) {
    if (!slab || !(h > 30))
        return 1.0f;
    if (hinged_end)
        return std::clamp(0.12f / h * 100 + 0.6f, 0.7f, 1.0f);
    return std::clamp(0.2f / h * 100 + 0.33f, 0.5f, 1.0f);
}

void Aaqgra(const plat::Text<80> &name, int &length, float &top_margin, float &bottom_margin) {
    const RunResults *results = sound_results();
    if (results == nullptr)
        return;
    std::string title = "erf.As Schub ";
    const ShearLimits lim = shear_limits(m02.grade);
    const Notes notes = shear_notes(lim.t03);
    PointReals P{};
    PointInts KIND{}, SPAN{};
    SpanRanges SEG{};
    int N = 0;
    Abexku(P, 520, N, KIND, SPAN, SEG, 0);
    const int spans = std::clamp(m03.n, 0, 10);
    auto xa = [&](int j) { return j >= 1 && j <= 12 ? SEG(1, j) : 0.0f; };
    auto xb = [&](int j) { return j >= 1 && j <= 12 ? SEG(3, j) : 0.0f; };
    auto in_range = [&](int j, double x) { return xa(j) - 0.001 <= x && x <= xb(j) + 0.001; };

    // First pass: the largest shear stress of each span part within the design range.
    plat::Arr2<float, 12, 2> t{};
    GroupReader reader(*results);
    shear_records(reader, [&](const ShearPointRecord &r) {
        const int j = r.span;
        if (j >= 1 && j <= 12 && in_range(j, r.x)) {
            const int part = r.part == 0 ? 1 : 2;
            t(j, part) = std::max(t(j, part), static_cast<float>(r.tau_before));
        }
        return true;
    });

    // Second pass: the span lengths, then the points.
    reader.rewind();
    std::vector<float> L;
    reader.group_as<SpanRecord>([&](const SpanRecord &r) {
        if (L.size() >= 12)
            return false;
        L.push_back(static_cast<float>(r.length));
        return true;
    });
    if (L.empty())
        return;
    auto span_length = [&](int j) {
        return j >= 1 && j <= static_cast<int>(L.size()) ? L[static_cast<std::size_t>(j - 1)] : 0.0f;
    };

    ShearCurves c;
    zonecm = Zonecm{};
    zonecm.spans = L;
    int cur = 0, noted = 1, largest = 0;
    float big1 = 0, big2 = 0, tau = 0, stretch_end = 0;
    bool right_only = false, right_started = false, any = false;
    auto close_span_label = [&] {
        if (largest >= 1 && largest <= c.n()) {
            c.l1(largest) = 1;
            c.l2(largest) = 2;
        }
        largest = 0;
        big1 = big2 = 0;
    };
    shear_records(reader, [&](const ShearPointRecord &r) {
        any = true;
        const int span = r.span;
        // A record of a new span: the largest point of the span before is labelled.
        if (span != noted) {
            close_span_label();
            noted = span;
        }
        // a. Spans without shear records are drawn as zero; a new span starts at 0.
        while (span != cur && cur < 12) {
            ++cur;
            if (span != cur) {
                c.add(0);
                c.add(span_length(cur));
                continue;
            }
            right_only = r.part == 1 || (r.q_reduced < -0.001 && t(cur, 2) == 0);
            right_started = right_only;
            if (cur > 1 && (c.n() == 0 || std::fabs(c.x(c.n()) - span_length(cur - 1)) > 0.001f))
                c.add(span_length(cur - 1));
            c.add(0);
        }
        if (span != cur)
            return false;
        // b. Which records are drawn.
        const int side = r.part;
        const double w5 = r.q_reduced;
        const bool used = (side == 0 && !right_only && w5 >= -0.001) ||
                          (side == 1 && !right_only && w5 <= 0.001) || right_only || (side != 0 && side != 1);
        if (!used || !in_range(cur, r.x))
            return true;
        // c. The section of the span part (at its haunch end, else the span's own), the shear
        // stress of the part and the slab factor. The part at the left support is judged by its
        // own section, as the shear listing does, so that picture and listing give one zone.
        const int left_end = m03.cs_l(cur) != 0 ? m03.cs_l(cur) : m03.cs(cur);
        const int right_end = m03.cs_r(cur) != 0 ? m03.cs_r(cur) : m03.cs(cur);
        const int s = side == 0 && !right_only ? left_end : right_end;
        if (side == 0)
            tau = t(cur, 1);
        else if (side == 1)
            tau = t(cur, 2);
        const bool slab = is_slab(s);
        const bool hinged_end = (cur == 1 && m04.type(1) == 0 && side == 0) ||
                                (cur == spans && m04.type(spans + 1) == 0 && side == 1);
        const float k = slab_factor(slab, s >= 1 && s <= 15 ? m03.d(s) : 0, hinged_end);
        const int zone = shear_zone(lim, slab, tau, k);
        const float zone1 = (lim.t011 + 0.004f) * k;
        // e. The values.
        const int tested = s;
        c.add(static_cast<float>(r.x));
        const int begun = c.n();
        if (side == 0 && !right_only) {
            stretch_end = static_cast<float>(r.shear_zero);
            c.c1(begun) = slab && t(cur, 1) < zone1 ? 0.0f : static_cast<float>(r.stirrups);
        } else if (side == 1 || right_only) {
            int n = begun;
            if (!right_started) {
                c.x(n) = stretch_end;
                c.add(r.shear_zero == 0 ? 0.001f : static_cast<float>(r.shear_zero));
                c.add(r.x == 0 ? 0.001f : static_cast<float>(r.x));
                n = c.n();
                right_started = true;
            }
            if (w5 <= 0)
                c.c2(n) = is_slab(m03.cs(cur)) && t(cur, 2) < zone1 ? 0.0f : static_cast<float>(r.stirrups);
            else
                c.c1(n) = slab && t(cur, 2) < zone1 ? 0.0f : static_cast<float>(r.stirrups);
        }
        const int n = c.n();
        // f. Zone III in a section thinner than 30 cm ends the picture with its note.
        if (r.zone == 3 && tested >= 1 && tested <= 15 && m03.d(tested) < 30) {
            if (title.size() < 60)
                title = (title + notes.thin).substr(0, 79);
            while (c.n() >= begun)
                c.drop();
            return false;
        }
        // g. Largest values and the ends of the design range.
        if (c.c1(n) > big1 || c.c2(n) > big2) {
            big1 = std::max(big1, c.c1(n));
            big2 = std::max(big2, c.c2(n));
            largest = n;
        }
        if (std::fabs(r.x - xa(cur)) <= 0.001 || std::fabs(r.x - xb(cur)) <= 0.001) {
            if (c.c1(n) > 0)
                c.l1(n) = 1;
            if (c.c2(n) > 0)
                c.l2(n) = 2;
        }
        // h. Jumps at one abscissa.
        if (n > 1 && std::fabs(c.x(n - 1) - c.x(n)) <= 0.001f &&
            (std::fabs(c.c1(n) - c.c1(n - 1)) > 0.1f || std::fabs(c.c2(n) - c.c2(n - 1)) > 0.1f)) {
            if (c.c2(n - 1) > 0)
                c.l2(n - 1) = 1;
            for (int m = n - 1; m >= std::max(1, n - 3); --m)
                if (c.c1(m) > 0) {
                    c.l1(m) = 2;
                    break;
                }
            if (c.c2(n) > 0)
                c.l2(n) = 2;
            if (c.c1(n) > 0)
                c.l1(n) = 2;
        }
        for (int m : {2, 3})
            if (n > m && std::fabs(c.x(n - m) - c.x(n)) <= 0.001f &&
                std::fabs(c.c1(n) - c.c1(n - m)) > 0.1f && c.c1(n - m) > 0)
                c.l1(n - m) = 2;
        // i. Above the upper limit the picture ends with its note; the point stays.
        if (r.tau0 > lim.t03 + 0.005 || r.tau_before > lim.t03 + 0.005) {
            if (title.size() < 60)
                title = (title + notes.limit).substr(0, 79);
            return false;
        }
        // j. The zone list.
        zonecm.entries.push_back({static_cast<float>(r.x), zone, span});
        return true;
    });
    if (!any)
        return;
    close_span_label();
    if (c.n() > 0 && std::fabs(c.x(c.n()) - span_length(cur)) > 0.001f)
        c.add(span_length(cur));
    zonecm.entries.push_back({0, 0, 0});

    float upper = 1, lower = 1;
    for (int k = 1; k <= c.n(); ++k) {
        upper = std::max(upper, c.c2(k));
        lower = std::max(lower, c.c1(k));
    }
    upper *= 1.1f;
    lower *= -1.1f;

    std::vector<float> frame_x, zeros;
    for (float l : L) {
        frame_x.insert(frame_x.end(), {0, l});
        zeros.insert(zeros.end(), {0, 0});
    }
    open_result_picture(name, length, top_margin, bottom_margin);
    const bool labels = value_labels();
    int mode = 1;
    Msskfu(frame_x, zeros, static_cast<int>(frame_x.size()), title, static_cast<int>(title.size()), "[cm2/m]",
           7, upper, lower, mode, 0, -1, 0, 1, 0);
    Bereic();
    Msskfu(c.X, c.C2, c.n(), "", 0, "", 0, upper, lower, mode, 1, -1, 0, 1, 0);
    if (labels)
        Msstxt(c.X, c.C2, c.n(), c.L2, "(F14.2)", 7, 0);
    Msskfu(c.X, c.C1, c.n(), "", 0, "", 0, upper, lower, mode, 1, -1, 1, 1, 0);
    if (labels)
        Msstxt(c.X, c.C1, c.n(), c.L1, "(F14.2)", 7, 1);
    msk::Metend();
}

void Bereic() {
    const auto &f = msskcm.frame;
    const auto &z = zonecm;
    if (z.entries.empty() || z.entries.front().span == 0)
        return;
    msk::Mwscal(f(1), f(2), f(3), f(4), f(5), f(6), f(7), f(8), 1);
    msk::Mcsize(1, 1, 0);
    const float h = (std::fabs(f(4)) + std::fabs(f(3))) / 20;
    const float y0 = f(3);
    auto band_low = [&](int zone) { return y0 - static_cast<float>(zone + 3) * h; };
    auto band_high = [&](int zone) { return y0 - static_cast<float>(zone + 2) * h; };
    auto centre = [&](int zone) { return y0 - (static_cast<float>(zone) + 2.5f) * h; };
    auto span_start = [&](int span) {
        float x = 0;
        for (int j = 1; j < span && j <= static_cast<int>(z.spans.size()); ++j)
            x += z.spans[static_cast<std::size_t>(j - 1)];
        return x;
    };
    auto beam_x = [&](const ZoneEntry &e) { return e.x + span_start(e.span); };
    auto tick = [&](float x, int zone) { msk::Mwline(1, 1, x, band_low(zone), x, band_high(zone)); };
    auto line_to = [&](float x, int zone) {
        float px, py;
        msk::Mwtran(x, centre(zone), px, py);
        msk::Mstift(1);
        msk::Mplot(px, py);
    };
    auto move_to = [&](float x, int zone) {
        float px, py;
        msk::Mwtran(x, centre(zone), px, py);
        msk::Mmove(px, py);
    };

    const ZoneEntry *prev = &z.entries.front();
    int zone = prev->zone;
    float stretch = 0;
    tick(0, zone);
    float tx, ty;
    msk::Mwtran(0, centre(zone), tx, ty);
    msk::Mmove(tx - 20.32f, ty - 5.08f);
    msk::Mcplot("Schub-", 6, 0, "", 0);
    msk::Mmove(tx - 20.32f, ty - 10.16f);
    msk::Mcplot("bereich", 7, 0, "", 0);
    move_to(0, zone);
    for (std::size_t i = 1; i < z.entries.size(); ++i) {
        const ZoneEntry &e = z.entries[i];
        const bool end = e.span == 0;
        const bool new_span = !end && e.span != prev->span;
        if (!end && e.zone == zone) {
            if (new_span)
                line_to(span_start(e.span), zone);
            line_to(beam_x(e), zone);
            prev = &e;
            continue;
        }
        // A change of zone: the step at the old zone's last entry, or at the span boundary.
        const float step = new_span ? span_start(e.span) : beam_x(*prev);
        line_to(step, zone);
        tick(step, zone);
        float lx, ly;
        msk::Mwtran((stretch + step) / 2, band_high(zone), lx, ly);
        msk::Mmove(lx - 5.588f, ly);
        msk::Mcplot(plat::fmt_line("(I3)", {static_cast<long long>(zone)}), 3, 0, "", 0);
        if (end)
            break;
        zone = e.zone;
        stretch = step;
        tick(step, zone);
        move_to(step, zone);
        line_to(beam_x(e), zone);
        prev = &e;
    }
}

} // namespace qel
