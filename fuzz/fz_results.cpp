// The engine's result file as the output program reads it for the sample beam. The data is either
// a result file (the reading keeps only whole records and says where a fatal end stands) or, when
// it is none, changes to the records of the sample beam's own run: eight bytes a change (record,
// field, value), the changed records framed again. A sound run is listed (input echo, section
// forces and support reactions) without a fault.
#include "Program/Qel/output/atxtsk.h"
#include "Program/Qel/output/results.h"
#include "fuzz/fuzz_beam.h"
#include "fuzz/fuzz_engine.h"
#include "platform/runtime/framing.h"

#include <cstring>

namespace {

// The records of the engine's run on the sample beam's engine input.
const std::vector<qel::ResultRecord> &sample_records() {
    static const std::vector<qel::ResultRecord> records = [] {
        const auto dir = fuzz::scratch("results_engine");
        qel::RunResults run;
        if (!fuzz::run_engine(dir, fuzz::shipped_data("demo/POS.MRV")) ||
            qel::read_run_results(dir / "MRVDAT.123", run) != qel::ResultFile::whole || !run.sound())
            fuzz::broken("the sample beam's engine run is not whole");
        return run.records;
    }();
    return records;
}

std::string framed(const std::vector<qel::ResultRecord> &records) {
    std::string bytes(1, static_cast<char>(plat::framing::kHead));
    for (const qel::ResultRecord &r : records) {
        plat::RecordOut out;
        out.i32(r.kenn);
        for (int k = 1; k <= 5; ++k)
            out.i32(r.iw(k));
        for (int k = 1; k <= 15; ++k)
            out.f64(r.w(k));
        bytes += plat::framing::frame_record(out.bytes());
    }
    return bytes + static_cast<char>(plat::framing::kEnd);
}

// The sample run with the changes of the data applied.
std::string changed_run(std::string_view changes) {
    std::vector<qel::ResultRecord> records = sample_records();
    for (std::size_t at = 0; at + 8 <= changes.size(); at += 8) {
        const auto *c = reinterpret_cast<const unsigned char *>(changes.data() + at);
        qel::ResultRecord &r = records[(c[0] | c[1] << 8) % records.size()];
        std::int32_t value = 0;
        std::memcpy(&value, c + 4, 4);
        const int field = c[2] % 21;
        if (field == 0)
            r.kenn = value;
        else if (field <= 5)
            r.iw(field) = value;
        else
            r.w(field - 5) = c[3] & 1 ? static_cast<double>(value) : static_cast<double>(value) / 1000.0;
    }
    return framed(records);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    fuzz::tree("results");
    sample_records();
    fuzz::reset_shell();
    qel::test::HookLog log;
    fuzz::beam_defaults();
    if (fuzz::load_beam(fuzz::sample_beam()) != 0)
        fuzz::broken("the sample beam does not read");
    qel::RunResults &results = qel::run_results();
    const std::string in(fuzz::bytes(data, size));
    if (qel::read_run_results_from(in, results) != qel::ResultFile::whole)
        qel::read_run_results_from(changed_run(in), results);
    results.loaded = true;
    if (results.fatal_at < 0 || results.fatal_at > static_cast<int>(results.records.size()))
        fuzz::broken("the fatal end stands beyond the records");
    if (results.sound())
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
