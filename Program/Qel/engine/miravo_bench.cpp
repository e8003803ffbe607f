// Speed of the analysis of a 12-span beam with live load on every span: 13 load cases, the six
// arrangements of every span, support forces, redistribution, zero points and field extremes.
#include "Program/Qel/engine/engine.h"
#include "Program/Qel/engine/miravo.h"
#include "Program/Qel/engine/testbeam.h"

#include <benchmark/benchmark.h>

namespace {

void setup(miravo::Engine &e, std::vector<miravo::ResultRecord> &records) {
    e.cmrv.results = std::make_unique<miravo::testing::MemoryWriter>(records);
    std::vector<double> l;
    for (int i = 0; i < 12; ++i)
        l.push_back(4.0 + 0.5 * (i % 5));
    miravo::testing::prismatic(e, l);
    for (int i = 1; i <= 12; ++i) {
        miravo::testing::uniform(e, i, i, 10 + i, 5 + i % 3);
        miravo::testing::point(e, i, 0.4 * l[i - 1], 20, 10);
    }
    e.cbems.full_mode = 1;
    e.cbems.variant = 2;
    e.cbems.f_sabmin = 0.15000000596046448;
}

void BM_Analysis12Spans(benchmark::State &state) {
    for (auto _ : state) {
        miravo::Engine e;
        std::vector<miravo::ResultRecord> records;
        setup(e, records);
        miravo::analyse(e);
        benchmark::DoNotOptimize(e.causw.endsni(1, 1));
    }
    // 12 spans x 6 arrangements
    state.counters["per_arrangement"] =
        benchmark::Counter(72, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Analysis12Spans)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
