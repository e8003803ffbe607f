// The engine's result file from the data, as the output program reads it for the sample beam: the
// reading keeps only whole records and says where a fatal end stands, and a sound run is listed
// (input echo and the section forces with the support reactions) without a fault.
#include "Program/Qel/output/atxtsk.h"
#include "Program/Qel/output/results.h"
#include "fuzz/fuzz_beam.h"

namespace {

const std::vector<std::string> &sample_beam() {
    static const std::vector<std::string> lines = [] {
        const std::string shipped = FUZZ_SHIPPED;
        const std::string data = shipped.substr(0, shipped.find(':'));
        return fuzz::lines_of(plat::slurp(data + "/demo/zweifeldtraeger.arb1").value_or(""));
    }();
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    fuzz::tree("results");
    fuzz::reset_shell();
    qel::test::HookLog log;
    fuzz::beam_defaults();
    if (fuzz::load_beam(sample_beam()) != 0)
        fuzz::broken("the sample beam does not read");
    qel::RunResults &results = qel::run_results();
    qel::read_run_results_from(std::string(fuzz::bytes(data, size)), results);
    results.loaded = true;
    if (results.fatal_at < 0 || results.fatal_at > static_cast<int>(results.records.size()))
        fuzz::broken("the fatal end stands beyond the records");
    if (!results.sound())
        return 0;
    fuzz::guarded([] {
        fuzz::start_listing();
        fuzz::list_input();
        int unit = fuzz::kPrintUnit;
        qel::pack_load_count();
        qel::Atxtsk(unit, plat::Text<14>("dat0001.003"));
        qel::unpack_load_count();
    });
    qel::reset_run_results();
    return 0;
}
