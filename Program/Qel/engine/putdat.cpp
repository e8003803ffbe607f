// The result file of the engine: one record buffer, cleared by Clrarr and written by Putdat in the
// segmented binary form (0x4B, segments of 128 and 16 bytes, 0x82 at the close).
#include "Program/Qel/engine/putdat.h"
#include "Program/Qel/engine/engine.h"

#include "platform/runtime/channel.h"
#include "platform/runtime/format.h"
#include "platform/runtime/framing.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace miravo {

namespace {

std::string lower(std::string v) {
    for (char &c : v)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
    return v;
}

// Writes into "<name>.new" and renames it over the result file at the close, so the next program
// either sees the complete file of this run or none.
class FileRecordWriter : public RecordWriter {
public:
    explicit FileRecordWriter(std::string path) : path_(std::move(path)), tmp_(path_ + ".new") {
        std::error_code ec;
        // a stale file of an earlier run, in any case of its name, must not survive
        const std::filesystem::path target(path_);
        const std::filesystem::path dir = target.has_parent_path() ? target.parent_path() : ".";
        const std::string want = lower(target.filename().string());
        for (const auto &entry : std::filesystem::directory_iterator(dir, ec))
            if (lower(entry.path().filename().string()) == want)
                std::filesystem::remove(entry.path(), ec);
        out_.open(tmp_, std::ios::binary | std::ios::trunc);
        if (!out_)
            throw std::runtime_error("Ergebnisdatei kann nicht angelegt werden: " + tmp_);
        out_.put(static_cast<char>(plat::framing::kHead));
    }
    ~FileRecordWriter() override { close(); }
    void put(const ResultRecord &r) override {
        if (!out_.is_open())
            return;
        plat::RecordOut data;
        data.i32(r.kenn);
        for (int i = 1; i <= 5; ++i)
            data.i32(r.iw(i));
        for (int i = 1; i <= 15; ++i)
            data.f64(r.w(i));
        const std::string b = plat::framing::frame_record(data.bytes());
        out_.write(b.data(), static_cast<std::streamsize>(b.size()));
    }
    void close() override {
        if (!out_.is_open())
            return;
        out_.put(static_cast<char>(plat::framing::kEnd));
        out_.close();
        std::error_code ec;
        std::filesystem::rename(tmp_, path_, ec);
    }

private:
    std::string path_, tmp_;
    std::ofstream out_;
};

} // namespace

std::unique_ptr<RecordWriter> open_result_file(const std::string &path) {
    return std::make_unique<FileRecordWriter>(path);
}

void close_results(Engine &e) {
    if (e.cmrv.results)
        e.cmrv.results->close();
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
