// Moment redistribution: the worked examples on a two-span beam and the equilibrium of every
// arrangement after either variant on generated beams.
#include "Program/Qel/engine/arrangement.h"
#include "Program/Qel/engine/engine.h"
#include "Program/Qel/engine/loadcases.h"
#include "Program/Qel/engine/member.h"
#include "Program/Qel/engine/testbeam.h"
#include "Program/Qel/engine/transfer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace miravo {
namespace {

using Beam = testing::BeamRun;

// Two spans 6 + 6, g = 10, p = 5 on both, solved and superposed up to the redistribution.
void two_spans(Engine &e) {
    // Full load gives the support moment -15 * 6^2 / 8 = -67.5, permanent load alone -10 * 6^2 / 8
    // = -45, and live load on one span only -56.25. The expected values of the tests below start
    // from these three.
    testing::prismatic(e, {6.0, 6.0});
    testing::uniform(e, 1, 1, 10, 5);
    testing::uniform(e, 2, 2, 10, 5);
    inpech(e);
    uebmat(e);
    lasvek(e);
    ueprep(e);
    suppos(e);
    suppor(e);
}

constexpr double kF15 = 0.15000000596046448; // the single-precision 0.15 of the option blocks

TEST(Redistribution, LowerExtremeSupportMoment) {
    Beam b;
    two_spans(b.e);
    // The variant is set after the solution, because mumlag works on end values that are already
    // superposed.
    b.e.cbems.variant = 2;
    b.e.cbems.f_sabmin = kF15;
    mumlag(b.e);
    // 67.5 * 0.15 = 10.125 lifts the moment to -57.375, still below the -56.25 of the field
    // arrangements, so no limit acts here.
    const double dm = 67.5 * kF15;
    EXPECT_NEAR(b.e.causw.end(3, EndValue::Me, 1), -67.5 + dm, 1e-9);
    // The left end is hinged and takes no carry-over, so the shears change by dm / 6 and not by
    // 1.5 dm / 6.
    EXPECT_NEAR(b.e.causw.end(3, EndValue::Qa, 1), 33.75 + dm / 6, 1e-9);
    EXPECT_NEAR(b.e.causw.end(3, EndValue::Qe, 1), -56.25 + dm / 6, 1e-9);
    EXPECT_NEAR(b.e.causw.end(1, EndValue::Ma, 2), -67.5 + dm, 1e-9);
    EXPECT_NEAR(b.e.causw.end(1, EndValue::Qa, 2), 56.25 - dm / 6, 1e-9);
    EXPECT_NEAR(b.e.causw.end(1, EndValue::Qe, 2), -33.75 - dm / 6, 1e-9);
    // The looser tolerance is needed because the single-precision factor moves the result by about
    // 4e-7 from the round number.
    EXPECT_NEAR(b.e.causw.end(3, EndValue::Me, 1), -57.375, 1e-5);
    // the other arrangements stay
    EXPECT_NEAR(b.e.causw.end(4, EndValue::Me, 1), -45.0, 1e-12);
    EXPECT_NEAR(b.e.causw.end(5, EndValue::Me, 1), -56.25, 1e-12);
}

TEST(Redistribution, LoweringLimitedByTheOtherArrangements) {
    Beam b;
    two_spans(b.e);
    b.e.cbems.variant = 2;
    // A share of 0.2 would lift -67.5 to -54, past the -56.25 of arrangements 5 and 6, so both
    // sides must stop at -56.25.
    b.e.cbems.f_sabmin = 0.2;
    mumlag(b.e);
    EXPECT_NEAR(b.e.causw.end(3, EndValue::Me, 1), -56.25, 1e-9);
    EXPECT_NEAR(b.e.causw.end(1, EndValue::Ma, 2), -56.25, 1e-9);
}

TEST(Redistribution, RaiseFieldArrangements) {
    Beam b;
    two_spans(b.e);
    b.e.cbems.variant = 1;
    b.e.cbems.f_sanheb = kF15;
    mumlag(b.e);
    // 56.25 * 0.15 = 8.4375 takes the moment to -64.6875, short of the limit -67.5.
    const double dm = 56.25 * kF15;
    EXPECT_NEAR(b.e.causw.delta_m(2), dm, 1e-9);
    EXPECT_NEAR(b.e.causw.end(5, EndValue::Me, 1), -56.25 - dm, 1e-9);
    EXPECT_NEAR(b.e.causw.end(6, EndValue::Me, 1), -56.25 - dm, 1e-9);
    EXPECT_NEAR(b.e.causw.end(5, EndValue::Ma, 2), -56.25 - dm, 1e-9);
    EXPECT_NEAR(b.e.causw.end(6, EndValue::Ma, 2), -56.25 - dm, 1e-9);
    // 35.625 is 15 * 6 / 2 - 56.25 / 6, the left shear before the step.
    EXPECT_NEAR(b.e.causw.end(5, EndValue::Qa, 1), 35.625 - dm / 6, 1e-9);
    EXPECT_NEAR(b.e.causw.end(5, EndValue::Qa, 1), 34.21875, 1e-5);
    // Arrangements 2 and 4 take over the amount found for the field arrangements, not 0.15 of
    // their own -45.
    EXPECT_NEAR(b.e.causw.end(4, EndValue::Me, 1), -45 - dm, 1e-9);
    EXPECT_NEAR(b.e.causw.end(2, EndValue::Ma, 2), -45 - dm, 1e-9);
    EXPECT_NEAR(b.e.causw.end(4, EndValue::Me, 1), -53.4375, 1e-5);
}

TEST(Redistribution, NothingForOneSpanOrNoVariant) {
    Beam b;
    testing::prismatic(b.e, {5.0});
    testing::uniform(b.e, 1, 1, 10, 5);
    inpech(b.e);
    uebmat(b.e);
    lasvek(b.e);
    ueprep(b.e);
    suppos(b.e);
    const auto before = b.e.causw.endsni;
    // Variant and share are both set, so only the number of spans can keep mumlag from changing
    // anything.
    b.e.cbems.variant = 2;
    b.e.cbems.f_sabmin = kF15;
    mumlag(b.e);
    EXPECT_EQ(before, b.e.causw.endsni);
}

// Every arrangement keeps its equilibrium: Q_a - Q_e is the span load, and the end moments and the
// shear at the left end agree with it.
TEST(Redistribution, EquilibriumInEveryArrangement) {
    // The fixed seed starts the same random sequence in every run, so a failure can be repeated.
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> len(3.0, 8.0), load(2.0, 25.0);
    // Pairs of kinda and kinde; a cantilever (2) is paired only with a hinged end (1). The span
    // counts below are 2, 3, 4, 5, 8 and 11.
    const int ends[][2] = {{1, 1}, {3, 1}, {1, 3}, {3, 3}, {2, 1}, {1, 2}};
    for (int variant = 1; variant <= 2; ++variant)
        for (const auto &end : ends)
            for (int n = 2; n <= 12; n += (n < 5 ? 1 : 3)) {
                Beam b;
                Engine &e = b.e;
                std::vector<double> l(n), g(n), p(n);
                for (int i = 0; i < n; ++i) {
                    l[i] = len(rng);
                    g[i] = load(rng);
                    p[i] = load(rng);
                }
                testing::prismatic(e, l);
                // The end kinds have to be in place before inpech and the solution steps run.
                e.caufl.kinda = end[0];
                e.caufl.kinde = end[1];
                for (int i = 1; i <= n; ++i)
                    testing::uniform(e, i, i, g[i - 1], p[i - 1]);
                inpech(e);
                uebmat(e);
                lasvek(e);
                ueprep(e);
                suppos(e);
                suppor(e);
                e.cbems.variant = variant;
                // Both shares are set, though each variant reads only its own.
                e.cbems.f_sabmin = e.cbems.f_sanheb = 0.25;
                const auto before = e.causw.endsni;
                mumlag(e);
                // two spans beside a cantilever have no support to redistribute
                if (!(n == 2 && (end[0] == 2 || end[1] == 2))) {
                    // Guards against a pass without effect, since untouched arrangements would
                    // meet the equilibrium checks below as well.
                    EXPECT_NE(before, e.causw.endsni) << "nothing redistributed, n " << n;
                }
                for (int k = 1; k <= n; ++k)
                    for (int r = 1; r <= 6; ++r) {
                        const double ma = e.causw.end(r, EndValue::Ma, k),
                                     qa = e.causw.end(r, EndValue::Qa, k);
                        const double me = e.causw.end(r, EndValue::Me, k),
                                     qe = e.causw.end(r, EndValue::Qe, k);
                        // In each span arrangements 1, 3 and 5 carry g + p, and 2, 4 and 6 carry g
                        // alone.
                        const double w = g[k - 1] + ((r == 1 || r == 3 || r == 5) ? p[k - 1] : 0.0);
                        const double lk = l[k - 1];
                        SCOPED_TRACE("variant " + std::to_string(variant) + " n " + std::to_string(n) +
                                     " member " + std::to_string(k) + " arrangement " + std::to_string(r));
                        // Holds only if both end shears were changed by the same amount.
                        EXPECT_NEAR(qa - qe, w * lk, 1e-9);
                        // Ties the shear change to the moment change. For span 1 of the 6 + 6 beam
                        // in arrangement 5: 0 + 35.625 * 6 - 15 * 36 / 2 = -56.25.
                        EXPECT_NEAR(me, ma + qa * lk - w * lk * lk / 2, 1e-8);
                    }
                // Only variant 2 brings arrangements 1 and 3 into line at the supports; the 0.005
                // below is the excess its second pass leaves standing.
                if (variant == 2)
                    for (int k = 1; k <= n; ++k) {
                        // Leaves out the same members and hinged ends as that pass does.
                        if (!((k == 1 && e.caufl.kinda == 2) || (k == n && e.caufl.kinde == 2))) {
                            if (!(k == 1 && e.caufl.kinda == 1)) {
                                EXPECT_GE(e.causw.end(3, EndValue::Ma, k),
                                          e.causw.end(1, EndValue::Ma, k) -
                                              0.005 * std::fabs(e.causw.end(1, EndValue::Ma, k)));
                            }
                            if (!(k == n && e.caufl.kinde == 1)) {
                                EXPECT_GE(e.causw.end(1, EndValue::Me, k),
                                          e.causw.end(3, EndValue::Me, k) -
                                              0.005 * std::fabs(e.causw.end(3, EndValue::Me, k)));
                            }
                        }
                    }
            }
}

// Statics fixes the moment at the support of a cantilever: neither variant moves it, in any
// arrangement, seen from either side (spans 2, 6, 6, 6 with the arm left, mirrored for the right).
TEST(Redistribution, CantileverSupportStaysFixed) {
    struct Row {
        const char *name;
        int variant;
        bool arm_left;
    };
    // clang-format off
    const Row rows[] = {
        {.name = "variant 1, arm left", .variant = 1, .arm_left = true},
        {.name = "variant 1, arm right", .variant = 1, .arm_left = false},
        {.name = "variant 2, arm left", .variant = 2, .arm_left = true},
        {.name = "variant 2, arm right", .variant = 2, .arm_left = false},
    };
    // clang-format on
    const double g = 10, p = 10, arm = 2;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Beam b;
        Engine &e = b.e;
        // Four spans leave inner supports away from the cantilever, so there is still something to
        // redistribute in each row.
        testing::prismatic(e, row.arm_left ? std::vector<double>{arm, 6, 6, 6}
                                           : std::vector<double>{6, 6, 6, arm});
        (row.arm_left ? e.caufl.kinda : e.caufl.kinde) = 2;
        for (int i = 1; i <= 4; ++i)
            testing::uniform(e, i, i, g, p);
        inpech(e);
        uebmat(e);
        lasvek(e);
        ueprep(e);
        suppos(e);
        e.cbems.variant = row.variant;
        (row.variant == 1 ? e.cbems.f_sanheb : e.cbems.f_sabmin) = 0.25;
        // Keeps the whole block and not only endsni, because end() is needed on the old values
        // too.
        const Causw before = e.causw;
        mumlag(e);
        // Without this check the test would also pass if mumlag did nothing at all.
        EXPECT_NE(before.endsni, e.causw.endsni) << "nothing redistributed";
        // the arm's member and the member beside it, and which of their ends meets at the support
        const int arm_member = row.arm_left ? 1 : 4, next = row.arm_left ? 2 : 3;
        // An arm on the left meets its support with its right end, and the member beside it with
        // its left end; on the right it is the other way round.
        const EndValue at_arm = row.arm_left ? EndValue::Me : EndValue::Ma;
        const EndValue at_next = row.arm_left ? EndValue::Ma : EndValue::Me;
        for (int r = 1; r <= 6; ++r) {
            SCOPED_TRACE(r);
            // Compared exactly, since these values must not be touched, not even by a change and
            // its reversal.
            EXPECT_EQ(e.causw.end(r, at_arm, arm_member), before.end(r, at_arm, arm_member));
            EXPECT_EQ(e.causw.end(r, at_next, next), before.end(r, at_next, next));
            const double m = e.causw.end(r, at_arm, arm_member);
            // With a = 2 and g = p = 10 the moment is -20 without live load on the arm and -40
            // with it.
            EXPECT_TRUE(std::fabs(m + g * arm * arm / 2) < 1e-9 ||
                        std::fabs(m + (g + p) * arm * arm / 2) < 1e-9)
                << "M = " << m << ", statics gives -g a^2/2 or -(g + p) a^2/2";
        }
    }
}

} // namespace
} // namespace miravo
