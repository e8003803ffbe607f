// CPU time of one beam position through its whole chain, as the batch runs it: the input program's
// batch mask (headless) starts the calculation, which hands on to the output program and the batch
// controller, each a real process. The time is that of the child processes (user + system), taken
// as the benchmark's manual time.
#include "environment/setup/project_setup.h"
#include "tests/support/support_testing.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/resource.h>

namespace fs = std::filesystem;

namespace {

double children_cpu_seconds() {
    rusage u{};
    getrusage(RUSAGE_CHILDREN, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           1e-6 * static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec);
}

void BeamChainPerPosition(benchmark::State &state) {
    const suite::testing::TempTree tree("beam_chain_bench");
    env::SetupOptions o;
    o.root = tree.root() / "umgebung";
    o.programs = PROGRAMS_DIR;
    std::string msg = env::create_environment(o);
    if (!msg.empty() || env::add_position(o.root, "TRAEGER1", "Q.065", msg,
                                          fs::path(SOURCE_DIR) / "data/demo/zweifeldtraeger.arb1") != 1) {
        state.SkipWithError(("project not set up: " + msg).c_str());
        return;
    }
    // a project that has seen many positions: their files beside the one computed here
    const fs::path project = o.root / "c" / "VEMTRAX" / "W1" / "D1";
    for (int i = 0; i < state.range(0); ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "DAT%04d.%03d", 2 + i / 9, 100 + i % 9);
        suite::testing::spit(project / name, "");
    }
    const fs::path work = o.root / "c" / "VEMTRAX" / "P1W";
    const fs::path script = tree.root() / "stapel.skript";
    suite::testing::spit(
        script, "text \"3\"\nkey Enter\ntext \"TRAEGER1\"\nkey Enter\ntext \"1\"\nkey Enter\nkey PgDn\n");
    const std::vector<std::string> extra = {"VEMTRAX_UI=headless", "VEMTRAX_SCRIPT=" + script.string()};
    for (auto _ : state) {
        const double before = children_cpu_seconds();
        const int status =
            suite::testing::run_program(fs::path(PROGRAMS_DIR) / "ruvo1", env::config_file(o.root), work,
                                        extra, tree.root() / "stderr.txt");
        state.SetIterationTime(children_cpu_seconds() - before);
        if (status != 0) {
            state.SkipWithError("the chain ended with an error");
            return;
        }
    }
}

} // namespace

BENCHMARK(BeamChainPerPosition)->Arg(0)->Arg(450)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
