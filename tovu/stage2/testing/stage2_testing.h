// Test support of the second stage: construction stages written into "geserg.dat" with the first
// stage's own writer, and their lines evaluated directly for the expected envelopes.
#pragma once

#include "incl/aushub.h"
#include "incl/eindat.h"
#include "incl/extre.h"
#include "incl/grube.h"
#include "incl/rech1.h"
#include "incl/tovucm.h"
#include "tovu/program/ergsp.h"
#include "tovu/program/program_testing.h"
#include "tovu/stage2/stage2.h"

#include <functional>
#include <vector>

namespace tovu::test {

// One construction stage as the first stage hands it over: the result points with their forces and
// pressure lines, the active support rows and the support forces by row.
struct StageLines {
    std::vector<float> z{};
    std::function<float(float)> m, q, n, hu = [](float) { return 0.0f; }, hn = [](float) { return 0.0f; };
    std::vector<std::int16_t> active{}; // support rows of the stage
    std::vector<float> pan{};           // support force by row
    float level = 0;                    // excavation depth ZAUS(2)
    std::function<std::int16_t(int)> flags = [](int) -> std::int16_t { return 1; };
};

// The points 0, STEP, 2 STEP, ... up to DEPTH.
inline std::vector<float> grid(float step, float depth) {
    std::vector<float> z{};
    for (int i = 0; i * step <= depth + 1e-6f; ++i)
        z.push_back(i * step);
    return z;
}

// Writes the stages into "geserg.dat" through the first stage's writer (channel 4 of the unit
// table, its folder set); support rows at ZAL; the number of stages into the input image.
inline void write_stages(const std::vector<StageLines> &stages, const std::vector<float> &zal = {}) {
    for (std::size_t s = 0; s < stages.size(); ++s) {
        const StageLines &st = stages[s];
        rech = Rech{};
        aushub = Aushub{};
        grube.IAL = static_cast<std::int16_t>(zal.size());
        for (std::size_t r = 0; r < zal.size(); ++r) {
            grube.ZAL(static_cast<long long>(r + 1)) = zal[r];
            rech.PAN(static_cast<long long>(r + 1)) = r < st.pan.size() ? st.pan[r] : 0.0f;
        }
        rech.NERG = static_cast<std::int16_t>(st.z.size());
        for (std::size_t i = 0; i < st.z.size(); ++i) {
            const auto k = static_cast<long long>(i + 1);
            const float z = st.z[i];
            rech.ZERG(k) = z;
            rech.RMO(k) = st.m(z);
            rech.RQU(k) = st.q(z);
            rech.RNO(k) = st.n(z);
            rech.HDRUCU(k) = st.hu(z);
            rech.HDRUCN(k) = st.hn(z);
            rech.ITSCH(k) = st.flags(static_cast<int>(k));
        }
        aushub.IANZA = static_cast<std::int16_t>(st.active.size());
        for (std::size_t a = 0; a < st.active.size(); ++a)
            aushub.INDAH(static_cast<long long>(a + 1)) = st.active[a];
        aushub.ZAUS(2) = st.level;
        tovucm.IAUS = static_cast<std::int32_t>(s + 1);
        ASSERT_EQ(Ergsp(), 0);
    }
    eindat.NAUS = static_cast<std::int32_t>(stages.size());
}

class Stage2Tree : public ProgramTree {
protected:
    void SetUp() override {
        ProgramTree::SetUp();
        reset_stage2_blocks();
    }
    void TearDown() override {
        reset_stage2_blocks();
        ProgramTree::TearDown();
    }
};

// The value of a stage line at depth Z: linear between its points, zero outside them.
inline float line_at(const StageLines &st, const std::function<float(float)> &f, float z) {
    const std::vector<float> &p = st.z;
    if (p.empty() || z < p.front() - 1e-4f || z > p.back() + 1e-4f)
        return 0.0f;
    for (std::size_t i = 0; i + 1 < p.size(); ++i)
        if (z <= p[i + 1] + 1e-5f) {
            if (z <= p[i] + 1e-5f)
                return f(p[i]);
            const float a = f(p[i]), b = f(p[i + 1]);
            return a + (b - a) * (z - p[i]) / (p[i + 1] - p[i]);
        }
    return f(p.back());
}

} // namespace tovu::test
