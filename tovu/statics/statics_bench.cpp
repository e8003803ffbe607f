// Timing of one sub-step of a typical anchored wall: a 3 m pit in dry sand with one anchor, the toe
// searched on a passive subgrade with the bedding iteration (pressure limited to the resistance).
// Reports the time of the sub-step and the number of beam solutions it needed.
#include "incl/bettun.h"
#include "tovu/statics/statics.h"
#include "tovu/statics/walltest.h"

#include <benchmark/benchmark.h>

using namespace tovu;
using namespace tovu::test;

namespace {

void anchored_pit_on_subgrade() {
    anchored_pit(3.0f, 0.75f);
    // Subgrade in front below the zero point, growing with depth.
    bettun.NBETTI(2) = 2;
    bettun.ZBETTI(1, 2) = 0.0f;
    bettun.ZBETTI(2, 2) = 20.0f;
    bettun.BETTI(1, 2) = 5.0e3f;
    bettun.BETTI(2, 2) = 1.0e5f;
    bettun.KBIT(2) = 1;
    bettun.KBEW = 1;
}

void SubStepOfAnAnchoredWall(benchmark::State &state) {
    long long solves = 0;
    std::int16_t status = 0;
    for (auto _ : state) {
        state.PauseTiming();
        anchored_pit_on_subgrade();
        state.ResumeTiming();
        Schnre(status, 0);
        solves = statics_run.solves;
    }
    state.counters["beam_solves"] = static_cast<double>(solves);
    state.counters["status"] = status;
    state.counters["toe"] = aushub.ZF;
}

} // namespace

BENCHMARK(SubStepOfAnAnchoredWall)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
