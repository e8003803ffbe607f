// The design pictures drawn from the curve reader. Picture 103 plots the top reinforcement upward
// and the bottom reinforcement downward; picture 109 the design moments as an envelope.
#include "Program/Qel/output/pictures/aasgr1.h"

#include "Library/Msklib/metafile/metafile.h"
#include "Program/Qel/output/fanco.h"
#include "Program/Qel/output/pictures/msskfu.h"
#include "Program/Qel/output/pictures/msstxt.h"
#include "Program/Qel/output/pictures/resultpic.h"
#include "Program/Qel/output/ruvcom.h"

#include <algorithm>
#include <span>

namespace qel {

namespace {

// The curves of fanco for one pair with the extremes of the last span.
struct Curves {
    CurveReals X{}, C1{}, C2{};
    CurveFlags F1{}, F2{};
    int n = 0;
    int i1max = 0, i2ext = 0, iS = 0, b = 0;
    float v1max = 0, v2ext = 0, vS = 0;

    std::span<float> x() { return {X.data(), static_cast<std::size_t>(n)}; }
    std::span<float> c1() { return {C1.data(), static_cast<std::size_t>(n)}; }
    std::span<float> c2() { return {C2.data(), static_cast<std::size_t>(n)}; }
    std::span<int> f1() { return {F1.data(), static_cast<std::size_t>(n)}; }
    std::span<int> f2() { return {F2.data(), static_cast<std::size_t>(n)}; }
};

// Span lengths from the records 50, then the curves from the records after them. False when the
// results hold no record 50 or no point.
bool read_curves(CurvePair pair, Curves &c) {
    const RunResults *results = sound_results();
    if (results == nullptr)
        return false;
    GroupReader reader(*results);
    plat::Arr<float, 12> q{};
    int spans = 0;
    reader.group_as<SpanRecord>([&](const SpanRecord &r) {
        if (spans >= 11)
            return false;
        q(++spans) = static_cast<float>(r.length);
        return true;
    });
    if (spans == 0)
        return false;
    for (int k = 1; k <= kCurveRoom; ++k)
        c.F1(k) = c.F2(k) = -1;
    fanco(reader, q, c.n, pair, c.i1max, c.i2ext, c.v1max, c.v2ext, c.iS, c.vS, c.b, c.X, kCurvePoints, c.C2,
          c.C1, c.F2, c.F1, 1);
    c.n = std::clamp(c.n, 0, kCurvePoints);
    return c.n > 0;
}

} // namespace

void AASGR1(const plat::Text<80> &name, int &length, float &top_margin, float &bottom_margin) {
    Curves c; // C1 = W(9) the bottom, C2 = W(10) the top reinforcement
    if (!read_curves(CurvePair::steel, c))
        return;
    const int n = c.n;
    if (c.C2(n) > 0 && (n < 2 || c.C2(n) - c.C2(n - 1) > 0.001f))
        c.F2(n) = 1;
    if (c.C1(n) > 0)
        c.F1(n) = 1;
    float top = 1, bottom = 1;
    for (int k = 1; k <= n; ++k) {
        top = std::max(top, c.C2(k));
        bottom = std::max(bottom, c.C1(k));
    }
    float upper = top, lower = -bottom;
    open_result_picture(name, length, top_margin, bottom_margin);
    const bool labels = value_labels();
    int mode = 1;
    Msskfu(c.x(), c.c2(), n, "Bemessungsergebnisse  Aso/Asu", 29, "[cm2]", 5, upper, lower, mode, 0, 0, 0, 1,
           0);
    if (labels)
        Msstxt(c.x(), c.c2(), n, c.f2(), "(F14.2)", 7, 0);
    Msskfu(c.x(), c.c1(), n, "", 0, "", 0, upper, lower, mode, 1, 0, 1, 1, 0);
    if (labels)
        Msstxt(c.x(), c.c1(), n, c.f1(), "(F14.2)", 7, 1);
    msk::Metend();
}

void Abmgra(const plat::Text<80> &name, int &length, float &top_margin, float &bottom_margin) {
    Curves c; // C1 = W(7) the maximum (never below the minimum), C2 = W(8) the minimum design moment
    if (!read_curves(CurvePair::design_moments, c))
        return;
    const int n = c.n;
    if (c.iS >= 1 && c.iS <= n && c.C2(n) < c.C2(c.iS))
        c.F2(n) = 1;
    if (c.C1(n) > 0)
        c.F1(n) = 1;
    if (c.i1max >= 1 && c.i1max <= n && c.F1(c.i1max) < 0 && c.v1max > 0)
        c.F1(c.i1max) = 0;
    if (c.i2ext >= 1 && c.i2ext <= n && c.F2(c.i2ext) < 0 && c.v2ext < 0)
        c.F2(c.i2ext) = 0;
    float upper = 1, lower = -1;
    for (int k = 1; k <= n; ++k) {
        upper = std::max(upper, c.C1(k));
        lower = std::min(lower, c.C2(k));
    }
    open_result_picture(name, length, top_margin, bottom_margin);
    envelope_passes(c.x(), c.c2(), c.f2(), c.c1(), c.f1(), n, "Bemessungsmomente minM/maxM", "[kNm]", upper,
                    lower);
    msk::Metend();
}

} // namespace qel
