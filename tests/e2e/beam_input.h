// The input file of a beam for the scenario tests, written by the shared modules: girder spans on
// one rectangular section under a uniform permanent load over the whole beam, without design and
// self-weight. A test changes the blocks between the two steps where it needs another beam.
#pragma once

#include "Program/Qel/Qel0123/qel0123.h"
#include "Program/Qel/Qel0123/testing/beam_testing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace e2e {

// The blocks of the beam: spans LENGTHS [m] on a 30 × 60 cm section (E = 30000 MN/m²), hinged
// supports, the permanent load Q [kN/m] as one load over the whole beam.
inline void girder_beam(const std::vector<double> &lengths, double q) {
    qel::test::reset_blocks();
    qel::Rddfts();
    qel::m02.design = 0;
    qel::m02.selfweight = 0;
    qel::m02.emod = 30000;
    const int n = static_cast<int>(lengths.size());
    qel::m03.n = n;
    qel::m03.nq = 1;
    qel::m03.used(1) = 1;
    qel::m03.type(1) = 2;
    qel::m03.dim(1, 1) = 30;
    qel::m03.dim(1, 2) = 60;
    for (int s = 1; s <= n; ++s) {
        qel::m03.length(s) = float(lengths[std::size_t(s - 1)]);
        qel::m03.cs(s) = 1;
        qel::m03.kind(s) = 0;
    }
    qel::m04.ns = n + 1;
    for (int i = 1; i <= n + 1; ++i)
        qel::m04.type(i) = 0;
    qel::m05.count = 1;
    qel::m05.kind(1) = 0;
    qel::m05.span(1) = 1;
    qel::m05.g(1, 1) = float(q);
    qel::m05.p(1, 1) = 0;
    qel::m06.redis_pct = 0;
}

// The input file of the beam in the blocks, as "ARB1" holds it.
inline std::string beam_input_text() {
    qel::test::HookLog log;
    auto file = qel::test::memory_lines(30);
    int unit = 30, status = 0;
    qel::Wrdat(unit, status);
    EXPECT_EQ(status, 0);
    std::string bytes;
    for (const auto &l : file->lines)
        bytes += l + "\r\n";
    return bytes;
}

} // namespace e2e
