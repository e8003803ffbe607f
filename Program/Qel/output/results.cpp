// The result file of the calculation read once per run: every whole record kept in memory, the way
// the file ended (whole, cut, damaged) and the engine's fatal end, if any, noted beside them.
#include "Program/Qel/output/results.h"

#include "Library/Msklib/shell/openan.h"
#include "incl/commal.h"
#include "platform/runtime/channel.h"
#include "platform/runtime/cp850_literal.h"
#include "platform/runtime/framing.h"
#include "platform/runtime/replace_file.h"

namespace qel {

using namespace plat::literals;

namespace {

RunResults &the_results() {
    static RunResults results;
    return results;
}

ResultFile finish(RunResults &out, ResultFile end, std::string_view why) {
    out.end = end;
    out.why = std::string(why);
    out.loaded = true;
    return end;
}

} // namespace

bool is_combination_echo(const ResultRecord &r) {
    const auto m = from_record<MessageRecord>(r);
    return r.kenn == kFatalRecord && m.number == kFatalRecord && m.value == double(kFatalRecord);
}

ResultFile read_run_results_from(const std::string &bytes, RunResults &out) {
    out = RunResults{};
    plat::framing::MemoryInput in(bytes);
    if (plat::framing::read_head(in) != 0)
        return finish(out, bytes.empty() ? ResultFile::cut : ResultFile::damaged,
                      bytes.empty() ? "Ergebnisdatei ist leer"_cp850
                                    : "Ergebnisdatei hat keinen gültigen Anfang"_cp850);
    std::string data;
    for (;;) {
        const int st = plat::framing::read_record(in, data);
        if (st == plat::kIoEof)
            break;
        if (st != 0) {
            // a frame that runs out with the bytes is a cut file, any other a damaged one
            if (in.position() >= bytes.size())
                return finish(out, ResultFile::cut, "Ergebnisdatei bricht in einem Satz ab"_cp850);
            return finish(out, ResultFile::damaged, "Ergebnisdatei ist beschädigt"_cp850);
        }
        if (data.size() != kResultRecordBytes)
            return finish(out, ResultFile::damaged, "Ergebnisdatei enthält einen Satz falscher Länge"_cp850);
        out.records.push_back(decode_record(data));
        const ResultRecord &r = out.records.back();
        if (r.kenn == kFatalRecord && out.fatal_at == 0 && !is_combination_echo(r)) {
            out.fatal_at = static_cast<int>(out.records.size());
            out.fatal_number = from_record<MessageRecord>(r).number;
            out.fatal_code = r.kenn;
        }
    }
    // Standing on the end byte: it must be the last byte of the file.
    if (in.position() >= bytes.size())
        return finish(out, ResultFile::cut, "Ergebnisdatei ist nicht vollständig (Dateiende fehlt)"_cp850);
    if (in.position() + 1 != bytes.size())
        return finish(out, ResultFile::damaged, "Ergebnisdatei hat Daten hinter ihrem Ende"_cp850);
    return finish(out, ResultFile::whole, {});
}

ResultFile read_run_results(const std::filesystem::path &file, RunResults &out) {
    std::string bytes;
    if (plat::slurp(file, bytes) != 0) {
        out = RunResults{};
        return finish(out, ResultFile::unreadable, "Ergebnisdatei kann nicht gelesen werden"_cp850);
    }
    return read_run_results_from(bytes, out);
}

RunResults &run_results() {
    return the_results();
}

void reset_run_results() {
    the_results() = RunResults{};
}

bool run_marker_left() {
    int status = 0;
    msk::Openan(msk::commal.kanarb, status, 6, "RV4CHK", 5, 1, 2, 0, 4, 0);
    return status == 1;
}

void load_run_results() {
    // Openan decides the place; the bytes are then read whole, so the channel is closed again at
    // once. A missing file is a result that cannot be read: the run lists it as such and ends in
    // order (print list closed, lock released, hand-on) instead of stopping in the open.
    const int channel = msk::commal.kanarb;
    int status = -1;
    msk::Openan(channel, status, 10, "MRVDAT.123", 2, 2, 2, 0, 4, 0);
    if (status != 0) {
        the_results() = RunResults{};
        finish(the_results(), ResultFile::unreadable, "Ergebnisdatei MRVDAT.123 fehlt"_cp850);
        return;
    }
    const std::filesystem::path *host = plat::channels().host_path(channel);
    const std::filesystem::path file = host ? *host : std::filesystem::path("MRVDAT.123");
    plat::channels().close(channel);
    read_run_results(file, the_results());
}

const ResultRecord *GroupReader::next() {
    if (at_ >= results_->records.size())
        return nullptr;
    return &results_->records[at_++];
}

} // namespace qel
