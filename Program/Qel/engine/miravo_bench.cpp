// Speed of the analysis of a 12-span beam with live load on every span: 13 load cases, the six
// arrangements of every span, support forces, redistribution, zero points and field extremes; and of
// its analysis together with the design stages.
#include "Program/Qel/engine/design.h"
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
    e.cmrv.coact = 0;
    e.cbems.print_mode = 2; // the long listing: division points, both shear passes
    for (int i = 1; i <= 12; ++i)
        e.cntel.nteil(i) = 10;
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

// The same beam analysed and designed: bending design of the design and division points, crack width,
// both passes of the shear design and the deflection of every span.
void BM_AnalysisAndDesign12Spans(benchmark::State &state) {
    for (auto _ : state) {
        miravo::Engine e;
        std::vector<miravo::ResultRecord> records;
        setup(e, records);
        e.cbieg.risse = 1;
        e.cbieg.durbie = 1;
        miravo::install_design(e);
        miravo::analyse(e);
        benchmark::DoNotOptimize(records.size());
    }
}
BENCHMARK(BM_AnalysisAndDesign12Spans)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
