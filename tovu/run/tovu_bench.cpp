// Timing of one whole position in process: the soldier-pile wall of the samples in three
// construction stages (a cantilever bedded in front, then anchored with and without a berm), from
// its input file through the stage loop with every sub-step's statics and result files.
#include "Library/Msklib/shell/openan.h"
#include "incl/allgpf.h"
#include "incl/tovucm.h"
#include "incl/tvdatei.h"
#include "korlib5w/texts.h"
#include "platform/runtime/channel.h"
#include "platform/runtime/host_path.h"
#include "tovu/checks/blocks.h"
#include "tovu/design/blocks.h"
#include "tovu/earthpressure/blocks.h"
#include "tovu/listing/blocks.h"
#include "tovu/program/datinp.h"
#include "tovu/program/input_text.h"
#include "tovu/program/program_blocks.h"
#include "tovu/run/run.h"
#include "tovu/statics/statics.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using namespace tovu;

namespace {

// Channel numbers of the bench's own; reset_engine enters them in KANAL, through which the stage
// loop finds its scratch channel.
constexpr int kInput = 21, kListing = 22, kScratch = 24;

// A work folder on drive C with the input file, the program texts and the messages.
struct Bench {
    fs::path root = fs::temp_directory_path() / ("tovu_bench_" + std::to_string(::getpid()));
    fs::path work = root / "c" / "VEMTRAX" / "P1W";

    Bench() {
        fs::create_directories(work);
        // Drive C is mapped to root/c, so the DOS path below and the host path in work name the
        // same folder.
        plat::set_suite_config(plat::parse_suite_config("[drives]\nC=" + (root / "c").string() + "\n", root));
        const std::string folder = "C:\\VEMTRAX\\P1W\\";
        // Slot 4 matches the IORDN = 4 that reset_engine sets. The length goes beside the path: 15
        // characters here, the closing backslash included.
        msk::allgpf.pfad(4) = folder;
        msk::allgpf.lpfad(4) = static_cast<std::int16_t>(folder.size());
        for (const char *f : {"tovu.sqn", "tovu.rnn", "vbfehl.msg"})
            fs::copy_file(fs::path(TEXT_DIR) / f, work / f, fs::copy_options::overwrite_existing);
        fs::current_path(work);
        std::ifstream in(fs::path(SAMPLE_DIR) / "traegerbohlwand_berme.txt");
        std::stringstream text;
        text << in.rdbuf();
        TovuInput input;
        // The input file is written only when the sample parsed without an error text; otherwise
        // ok stays false and nothing is timed.
        ok = parse_tovu_input(text.str(), input).empty() && write_tovu_input(input, work / "ARB1").empty();
        kor::Intxtn();
    }
    ~Bench() {
        // Steps out of the work folder before deleting it, since some systems refuse to remove the
        // current directory. The error code keeps remove_all from throwing out of the destructor.
        fs::current_path(root.parent_path());
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    bool ok = false;
};

// Tovurk sets KFEHL on an error but never clears it, and the blocks are globals, so each pass
// begins here.
void reset_engine() {
    reset_earthpressure_blocks();
    reset_statics_blocks();
    reset_design_blocks();
    reset_checks_blocks();
    reset_listing_blocks();
    reset_program_blocks();
    reset_run_blocks();
    Tvinit();
    tovucm.KANAL(1) = kInput;
    tovucm.KANAL(2) = kListing;
    tovucm.KANAL(4) = kScratch;
    tvdatei.IORDN = 4;
}

void ThreeStagePosition(benchmark::State &state) {
    Bench bench;
    if (!bench.ok) {
        state.SkipWithError("sample input not written");
        return;
    }
    long long solves = 0;
    // Reset, input reading and file opening lie inside the timed loop and count towards the
    // result.
    for (auto _ : state) {
        reset_engine();
        plat::channels().open(kInput, bench.work / "ARB1",
                              {plat::OpenMode::Old, plat::Form::Binary, plat::Access::Sequential, 0});
        const int read = Datinp(kInput);
        plat::channels().close(kInput);
        plat::channels().open(kListing, bench.work / "ARB2",
                              {plat::OpenMode::Unknown, plat::Form::Text, plat::Access::Sequential, 0});
        if (read == 0)
            Tovurk();
        // Closed before the error check, so a failed pass leaves no open listing channel.
        plat::channels().close(kListing);
        // Assigned, not summed: the counter reports the last pass alone.
        solves = statics_run.solves;
        if (read != 0 || tovucm.KFEHL != 0) {
            state.SkipWithError("the position was not computed");
            return;
        }
    }
    // The stage loop leaves IAUS one past the last stage: after three stages it is 4, which gives
    // 3.
    state.counters["stages"] = tovucm.IAUS - 1;
    state.counters["beam_solves"] = static_cast<double>(solves);
}

} // namespace

BENCHMARK(ThreeStagePosition)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
