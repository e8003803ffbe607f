// The result file of the engine: one record buffer, cleared by Clrarr and written by Putdat in the
// segmented binary form (0x4B, segments of 128 and 16 bytes, 0x82 at the close). A result that
// cannot be written whole ends the run with a message; the old file then stays as it was.
#include "Program/Qel/engine/putdat.h"

#include "Program/Qel/engine/engine.h"

#include "platform/runtime/channel.h"
#include "platform/runtime/format.h"
#include "platform/runtime/framing.h"
#include "platform/runtime/message.h"
#include "platform/runtime/program_end.h"
#include "platform/runtime/replace_file.h"
#include "platform/runtime/text.h"

#include <cstdio>
#include <cstring>
#include <filesystem>

namespace miravo {

namespace {

// Writes into a new file beside the result file and renames it over the old one only when every
// record and the end byte went through: the old result stays until the new one replaces it whole,
// and a run that stops halfway leaves its run marker beside the old file, which tells the output
// program that this run did not end.
class FileRecordWriter : public RecordWriter {
public:
    explicit FileRecordWriter(std::string path) : path_(std::move(path)) {
        if (const int st = out_.begin(path_))
            end_unwritable(path_, st);
        out_.write(std::string(1, static_cast<char>(plat::framing::kHead)));
    }
    void put(const ResultRecord &r) override {
        if (closed_)
            return;
        out_.write(plat::framing::frame_record(qel::encode_record(r)));
    }
    int close() override {
        if (closed_)
            return status_;
        closed_ = true;
        out_.write(std::string(1, static_cast<char>(plat::framing::kEnd)));
        status_ = out_.commit();
        if (status_ == 0)
            remove_other_spellings();
        return status_;
    }
    const std::string &path() const override { return path_; }

private:
    // A result of an earlier run under another case of the name must not pass for this one.
    void remove_other_spellings() const {
        const std::filesystem::path target(path_);
        const std::filesystem::path dir = target.has_parent_path() ? target.parent_path() : ".";
        const std::string want = plat::lower(target.filename().string());
        std::error_code ec;
        for (const auto &entry : std::filesystem::directory_iterator(dir, ec)) {
            const std::string name = entry.path().filename().string();
            if (name != target.filename().string() && plat::lower(name) == want)
                std::filesystem::remove(entry.path(), ec);
        }
    }

    std::string path_;
    plat::Replacement out_; // dropped, with the old file kept, when never closed
    bool closed_ = false;
    int status_ = 0;
};

} // namespace

void end_unwritable(const std::string &path, int status) {
    const std::string text = "MIRAVO: Datei " + path + " kann nicht geschrieben werden (" +
                             plat::channel_status_text(status) + "); die Berechnung ist nicht gespeichert.";
    plat::message_box(text, "Fehler", plat::BoxIcon::Error);
    // no chain: the output program must not take an old result for this run
    throw plat::ProgramEnd(1, "", text);
}

std::unique_ptr<RecordWriter> open_result_file(const std::string &path) {
    return std::make_unique<FileRecordWriter>(path);
}

void close_results(Engine &e) {
    if (!e.cmrv.results)
        return;
    if (const int st = e.cmrv.results->close())
        end_unwritable(e.cmrv.results->path(), st);
}

void Clrarr(Engine &e) {
    e.cmrv.rec.iw.fill(0);
    e.cmrv.rec.w.fill(0.0);
}

void Putdat(Engine &e) {
    if (e.cmrv.results)
        e.cmrv.results->put(e.cmrv.rec);
    if (e.cmrv.debug_echo) {
        const auto lines = plat::fmt_write("(' KENN=',I4,10X,5I5,/,(' ',5F15.6))",
                                           {e.cmrv.rec.kenn, e.cmrv.rec.iw, e.cmrv.rec.w});
        for (const auto &l : lines)
            *e.cmrv.debug_echo += l + "\r\n";
    }
}

void Namseq(const std::string &pattern, std::string &name, int number) {
    int v = number + 1000;
    if (v > 9999)
        v = 999;
    char work[16];
    std::snprintf(work, sizeof work, "%4d", v);
    if (name.size() < 12)
        name.resize(12, ' ');
    for (int k = 0; k < 6; ++k)
        name[k] = k < static_cast<int>(pattern.size()) ? pattern[k] : ' ';
    name[6] = '.';
    name[7] = work[1];
    name[8] = work[2];
    name[9] = work[3];
    name[10] = ' ';
    name[11] = ' ';
}

} // namespace miravo
