// Helpers of the result picture tests: a two-span beam under a uniform load with the engine's
// result records worked out from the closed form of the continuous beam, and the text boxes of a
// written picture.
#pragma once

#include "Program/Qel/Qel0123/testing/picture_testing.h"
#include "Program/Qel/output/pictures/blocks.h"
#include "Program/Qel/output/results.h"
#include "Program/Qel/output/ruvcom.h"
#include "incl/m07.h"
#include "incl/metcom.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace qel::test {

inline ResultRecord record(int code, std::vector<int> iw, std::vector<double> w) {
    ResultRecord r;
    r.kenn = code;
    for (std::size_t k = 0; k < iw.size(); ++k)
        r.iw(static_cast<long long>(k + 1)) = iw[k];
    for (std::size_t k = 0; k < w.size(); ++k)
        r.w(static_cast<long long>(k + 1)) = w[k];
    return r;
}

// Two spans of L under q on hinged supports: support moment -qL^2/8, reactions 3qL/8 and 10qL/8.
struct TwoSpanBeam {
    double L = 5, q = 8;
    double moment(int span, double x) const { // x from the span's left support
        const double xl = span == 1 ? x : L - x;
        return 3 * q * L / 8 * xl - q * xl * xl / 2;
    }
    double shear(int span, double x) const {
        return span == 1 ? 3 * q * L / 8 - q * x : 5 * q * L / 8 - q * x;
    }
};

// The beam's blocks (30/60 rectangle, two hinged spans, the load as one row) and its results: records
// 50, 500, 510 every half metre (moments and shear forces of the closed form, design moments, a
// reinforcement of |M| / 20 cm2 on its side) and 541 on both span parts.
class ResultPictureTree : public PictureTree {
protected:
    TwoSpanBeam beam;
    void SetUp() override {
        PictureTree::SetUp();
        reset_pictures_blocks();
        reset_output_blocks();
        m03.n = 2;
        m03.nq = 1;
        m03.used(1) = 1;
        m03.type(1) = 2;
        m03.b0(1) = 30;
        m03.d(1) = 60;
        for (int i = 1; i <= 2; ++i) {
            m03.length(i) = static_cast<float>(beam.L);
            m03.cs(i) = 1;
        }
        m04.ns = 3;
        for (int t = 1; t <= 3; ++t)
            m04.width(t) = 30;
        m05.count = 1;
        m05.kind(1) = 0;
        m05.span(1) = 1;
        m05.g(1, 1) = static_cast<float>(beam.q);
        m02.design = 1;
        m02.grade = 25;
        m07.graph_sel(12) = 4;
        auto &r = run_results();
        r.records.clear();
        for (int i = 1; i <= 2; ++i)
            r.records.push_back(record(50, {i}, {beam.L}));
        for (int i = 1; i <= 2; ++i)
            r.records.push_back(record(500, {i}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
        for (int i = 1; i <= 2; ++i)
            for (int k = 0; k <= 10; ++k) {
                const double x = beam.L * k / 10;
                const double m = beam.moment(i, x), v = beam.shear(i, x);
                const double bottom = m > 0 ? m / 20 : 0, top = m < 0 ? -m / 20 : 0;
                r.records.push_back(record(510, {i}, {x, v, v, 0, m, m, m, m, bottom, top, 0, 0}));
            }
        for (int i = 1; i <= 2; ++i)
            for (int k = 1; k <= 9; ++k) {
                const double x = beam.L * k / 10;
                const double v = beam.shear(i, x);
                const int side = v > 0 ? 0 : 1;
                const double tau = std::fabs(v) / (0.3 * 0.9 * 0.55) / 1000; // MN/m2
                r.records.push_back(record(541, {i, side, tau > 0.75 ? 2 : 1},
                                           {x, i == 1 ? 3 * beam.L / 8 : 5 * beam.L / 8, 0, 0, v, 0, tau, 0,
                                            0, std::fabs(v) / 10, 0, tau}));
            }
        r.end = ResultFile::whole;
        r.loaded = true;
    }
};

// The box a text covers on the sheet, turned with its writing angle.
struct TextBox {
    std::string text;
    float x1, y1, x2, y2;
};

// size_factor: the writer's factor of its character sizes (a size of 1 is 2.54 units a character).
inline std::vector<TextBox> text_boxes(const std::vector<PictureRecord> &r, float size_factor) {
    std::vector<TextBox> out;
    float x = 0, y = 0, w = 1, h = 1, angle = 0;
    for (const PictureRecord &p : r) {
        if ((p.code == 4 || p.code == 7) && p.v.size() >= 2) {
            x = p.code == 4 ? p.v[0] : x + p.v[0];
            y = p.code == 4 ? p.v[1] : y + p.v[1];
        }
        if (p.code == 9 && p.v.size() >= 3)
            w = p.v[0] / size_factor, h = p.v[1] / size_factor, angle = p.v[2];
        if (p.code != 8 || p.text.empty())
            continue;
        const float len = static_cast<float>(p.text.size()) * 2.54f * w, tall = 2.54f * h;
        const bool upright = std::fabs(angle - std::numbers::pi_v<float> / 2) < 0.01f;
        out.push_back(upright ? TextBox{p.text, x - tall, y, x, y + len}
                              : TextBox{p.text, x, y, x + len, y + tall});
    }
    return out;
}

} // namespace qel::test
