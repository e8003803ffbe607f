// The envelope pictures. A value is written at each span end (ending at it) and span start
// (beginning after it), once and centred where a support carries no jump, on both sides of a jump
// at one abscissa, and at the peak of each curve within a span.
#include "Program/Qel/output/pictures/amogra.h"

#include "Library/Msklib/metafile/metafile.h"
#include "Program/Qel/output/pictures/resultpic.h"
#include "Program/Qel/output/ruvcom.h"
#include "platform/runtime/cp850_literal.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace qel {

using namespace plat::literals;

namespace {

// The two curves of an envelope and their label flags (-1 none, 0 centred, 1 ending at the point,
// 2 beginning after it).
struct Envelope {
    // The five vectors run in step: add() appends to each of them, so an index valid in X is valid
    // in the rest. The accessors count from 1, and an index of 0 would reach outside the vectors.
    std::vector<float> X, A, B; // abscissa, maximum, minimum
    std::vector<int> LA, LB;
    int n() const { return static_cast<int>(X.size()); }
    float &x(int k) { return X[static_cast<std::size_t>(k - 1)]; }
    float &a(int k) { return A[static_cast<std::size_t>(k - 1)]; }
    float &b(int k) { return B[static_cast<std::size_t>(k - 1)]; }
    int &la(int k) { return LA[static_cast<std::size_t>(k - 1)]; }
    int &lb(int k) { return LB[static_cast<std::size_t>(k - 1)]; }
    void add(float x0, float a0, float b0) {
        X.push_back(x0);
        A.push_back(a0);
        B.push_back(b0);
        // A new point starts without a label; the flag routines later mark the points whose values
        // are written.
        LA.push_back(-1);
        LB.push_back(-1);
    }
};

// Reads the points of the records 510 from where the reader stands: the envelope's maximum and minimum.
using PointValue = double OutputPointRecord::*;
// The two member pointers choose the columns, so one loop serves both moments and shear forces.
// spans grows together with the envelope: spans[k - 1] belongs to point k.
void read_points(GroupReader &reader, PointValue amax, PointValue amin, Envelope &e,
                 std::vector<int> &spans) {
    reader.group_as<OutputPointRecord>([&](const OutputPointRecord &r) {
        // Points beyond kCurvePoints are not added.
        if (e.n() >= kCurvePoints)
            return false;
        e.add(static_cast<float>(r.x), static_cast<float>(r.*amax), static_cast<float>(r.*amin));
        spans.push_back(r.span);
        return true;
    });
}

// The peak of each curve within a span: labelled centred unless it has a label already.
struct Peaks {
    float a = 0, b = 0;
    // Index 0 means that no point has been taken since the span start, and close() then writes no
    // label.
    int ia = 0, ib = 0;
    void close(Envelope &e) const {
        if (ia != 0 && e.la(ia) < 0 && a > 0)
            e.la(ia) = 0;
        if (ib != 0 && e.lb(ib) < 0 && b < 0)
            e.lb(ib) = 0;
    }
};

// Needs at least one point, because the last point is labelled without a check; Amogra returns
// earlier on an empty envelope.
void moment_flags(Envelope &e, const std::vector<int> &spans, const std::vector<float> &lengths) {
    Peaks peaks;
    int span = 0;
    for (int k = 1; k <= e.n(); ++k) {
        // Abscissas count from the start of each span, so an exact 0 marks a new span and point k
        // - 1 is the end of the span before.
        if (e.x(k) == 0) {
            span = spans[static_cast<std::size_t>(k - 1)];
            if (k > 1) {
                // A difference up to 0.1 counts as no jump. With -25 before the support and -20
                // after it, the end gets flag 1 and the start flag 2; with -25 on both sides the
                // end gets 0 and the start stays unlabelled.
                if (std::fabs(e.b(k - 1) - e.b(k)) > 0.1f) {
                    if (e.b(k - 1) < 0)
                        e.lb(k - 1) = 1;
                } else if (e.b(k - 1) < 0) {
                    e.lb(k - 1) = 0;
                }
                if (std::fabs(e.a(k - 1) - e.a(k)) > 0.1f) {
                    if (e.a(k - 1) > 0)
                        e.la(k - 1) = 1;
                } else if (e.a(k - 1) > 0) {
                    e.la(k - 1) = 0;
                }
                // The finished span is closed only after its end flags are set, so a peak lying on
                // the end point keeps the end label.
                peaks.close(e);
            }
            // The search restarts from the value at the support with index 0. A maximum curve that
            // only falls from there gets no second label.
            peaks = Peaks{e.a(k), e.b(k), 0, 0};
            if (e.b(k) < 0)
                e.lb(k) = 2;
            if (e.a(k) > 0)
                e.la(k) = 2;
            // A support without a jump is labelled once, centred, at the end of the span before it.
            if (k > 1 && e.lb(k - 1) == 0)
                e.lb(k) = -1;
            if (k > 1 && e.la(k - 1) == 0)
                e.la(k) = -1;
        }
        // Two points of one span at the same abscissa form a jump. It is detected on the maximum
        // curve alone, but both curves are labelled, replacing earlier flags of the two points.
        if (k > 1 && std::fabs(e.x(k - 1) - e.x(k)) < 0.0005f && std::fabs(e.a(k - 1) - e.a(k)) > 0.1f) {
            // In a span of 5 m half is 2.5: for a jump at 1 m the minimum values begin after the
            // point and the maximum values end at it, at 4 m the other way round. A span number
            // without a length gives 0.
            const float half = span >= 1 && span <= static_cast<int>(lengths.size())
                                   ? lengths[static_cast<std::size_t>(span - 1)] / 2
                                   : 0;
            const int t1 = e.x(k) <= half ? 2 : 1, t2 = e.x(k) <= half ? 1 : 2;
            for (int j : {k - 1, k}) {
                if (e.b(j) < 0)
                    e.lb(j) = t1;
                if (e.a(j) > 0)
                    e.la(j) = t2;
            }
        }
        // The strict comparison keeps the first of several equal maxima.
        if (e.a(k) > peaks.a) {
            peaks.a = e.a(k);
            peaks.ia = k;
        }
        if (e.b(k) > peaks.b) {
            peaks.b = e.b(k);
            peaks.ib = k;
        }
    }
    // No span start follows the last point, so its end labels and the closing of its span are done
    // here.
    const int n = e.n();
    if (e.b(n) < 0)
        e.lb(n) = 1;
    if (e.a(n) > 0)
        e.la(n) = 1;
    peaks.close(e);
}

// Unlike the moments, both sides of a support are labelled even when the values agree, and no
// peaks are sought. Needs at least one point.
void shear_flags(Envelope &e) {
    for (int k = 1; k <= e.n(); ++k) {
        if (e.x(k) == 0) {
            if (k > 1 && e.b(k - 1) < 0)
                e.lb(k - 1) = 1;
            if (k > 1 && e.a(k - 1) > 0)
                e.la(k - 1) = 1;
            if (e.b(k) < 0)
                e.lb(k) = 2;
            if (e.a(k) > 0)
                e.la(k) = 2;
        }
        // The sides are fixed here, whatever the position in the span: minimum values end at the
        // jump, maximum values begin after it.
        if (k > 1 && std::fabs(e.x(k - 1) - e.x(k)) < 0.001f && std::fabs(e.a(k - 1) - e.a(k)) > 0.1f) {
            for (int j : {k - 1, k}) {
                if (e.b(j) < 0)
                    e.lb(j) = 1;
                if (e.a(j) > 0)
                    e.la(j) = 2;
            }
        }
    }
    const int n = e.n();
    if (e.b(n) < 0)
        e.lb(n) = 1;
    if (e.a(n) > 0)
        e.la(n) = 1;
}

void draw(Envelope &e, const plat::Text<80> &name, int length, float top, float bottom,
          std::string_view title, std::string_view caption) {
    // The axis reaches at least from -1 to 1, so a curve with a maximum of 0.3 still gets an upper
    // end of 1.
    float upper = 1, lower = -1;
    for (int k = 1; k <= e.n(); ++k) {
        upper = std::max(upper, e.a(k));
        lower = std::min(lower, e.b(k));
    }
    // The callers have made their checks by now. Ausgra judges by the writer's channel whether a
    // picture was opened, so an early return must come before this call.
    open_result_picture(name, length, top, bottom);
    envelope_passes(e.X, e.B, e.LB, e.A, e.LA, e.n(), title, caption, upper, lower);
    msk::Metend();
}

} // namespace

void Amogra(const plat::Text<80> &name, int &length, float &top_margin, float &bottom_margin) {
    const RunResults *results = sound_results();
    if (results == nullptr)
        return;
    GroupReader reader(*results);
    std::vector<float> lengths;
    // The span lengths are read first because the same reader then goes on to the points;
    // moment_flags needs them for the middle of a span.
    reader.group_as<SpanRecord>(
        [&](const SpanRecord &r) { lengths.push_back(static_cast<float>(r.length)); });
    if (lengths.empty())
        return;
    Envelope e;
    std::vector<int> spans;
    read_points(reader, &OutputPointRecord::m_max, &OutputPointRecord::m_min, e, spans);
    if (e.n() == 0)
        return;
    moment_flags(e, spans, lengths);
    draw(e, name, length, top_margin, bottom_margin, "Biegemomente minM/maxM", "[kNm]");
}

void Aqugra(const plat::Text<80> &name, int &length, float &top_margin, float &bottom_margin) {
    const RunResults *results = sound_results();
    if (results == nullptr)
        return;
    // The records 50 are not evaluated here, since shear_flags needs no span length.
    GroupReader reader(*results);
    Envelope e;
    std::vector<int> spans;
    read_points(reader, &OutputPointRecord::q_max, &OutputPointRecord::q_min, e, spans);
    if (e.n() == 0)
        return;
    shear_flags(e);
    draw(e, name, length, top_margin, bottom_margin, "Querkräfte minQ/maxQ"_cp850, "[kN]");
}

} // namespace qel
