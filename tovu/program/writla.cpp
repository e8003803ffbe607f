// Writing and reading of the stage case file "lastda.dat": one record plan (lastda_plan.h) for both,
// so that every field comes back from the record it was written to.
#include "tovu/program/writla.h"

#include "Library/Msklib/shell/openan.h"
#include "incl/eindat.h"
#include "incl/tovucm.h"
#include "incl/tvdatei.h"
#include "platform/runtime/channel.h"
#include "platform/runtime/format.h"
#include "platform/runtime/program_end.h"
#include "tovu/program/lastda_plan.h"
#include "tovu/program/meldung.h"

#include <string>

namespace tovu {

namespace {

constexpr std::string_view kFile = "lastda.dat";
constexpr std::string_view kInts = "(10I8)";
constexpr std::string_view kReals = "(5E16.9)";

void open_lastda(int unit) {
    int status = 0;
    msk::Openan(unit, status, static_cast<int>(kFile.size()), kFile, 3, 2, 1, 80, tvdatei.IORDN, 0);
}

class LastdaWriter {
public:
    LastdaWriter(int unit, long base) : unit_(unit), base_(base) {}
    int ints(int k, const IntRefs &fields) {
        std::vector<plat::FmtArg> args;
        for (const std::int32_t *f : fields)
            args.emplace_back(static_cast<int>(*f));
        return put(k, kInts, args);
    }
    int reals(int k, const RealRefs &fields) {
        std::vector<plat::FmtArg> args;
        for (const float *f : fields)
            args.emplace_back(*f);
        return put(k, kReals, args);
    }

private:
    // A number too wide for its field would stand as asterisks that Readla refuses: the write fails.
    int put(int k, std::string_view format, const std::vector<plat::FmtArg> &args) {
        std::string line;
        if (const int st = plat::fmt_line_checked(format, args, line); st != plat::io_ok) {
            const int why = st == plat::io_overflow ? kFieldOverflow : st;
            show_file_error(write_error_text(kFile, base_ + k, why));
            return why;
        }
        const int st = plat::channels().write_direct(unit_, base_ + k, line);
        if (st != 0)
            show_file_error(write_error_text(kFile, st));
        return st;
    }
    int unit_;
    long base_;
};

class LastdaReader {
public:
    LastdaReader(int unit, long base) : unit_(unit), base_(base) {}
    int ints(int k, const IntRefs &fields) {
        std::vector<plat::FmtRef> refs;
        for (std::int32_t *f : fields)
            refs.emplace_back(*f);
        return get(k, kInts, refs);
    }
    int reals(int k, const RealRefs &fields) {
        std::vector<plat::FmtRef> refs;
        for (float *f : fields)
            refs.emplace_back(*f);
        return get(k, kReals, refs);
    }
    long failed_record() const { return failed_; }

private:
    int get(int k, std::string_view format, const std::vector<plat::FmtRef> &refs) {
        std::string line;
        int st = plat::channels().read_direct(unit_, base_ + k, line);
        if (st == 0)
            st = plat::fmt_read(line, format, refs);
        if (st != 0) {
            failed_ = base_ + k;
            // A design record that is not there switches the design off; the rest is read on.
            if (k == 56)
                return kLastdaDesignUnread;
            return st < 0 ? plat::kIoEof : st;
        }
        return 0;
    }
    int unit_;
    long base_;
    long failed_ = 0;
};

long block_base(int stage) {
    return static_cast<long>(stage - 1) * kLastdaRecords;
}

} // namespace

void Writla(int stage) {
    const int unit = tovucm.KANAL(4);
    if (eindat.EBEM != 1)
        eindat.stage.SBEM = 2;
    open_lastda(unit);
    // The block goes into a copy of the file that takes its place at the close: a block that
    // cannot be written whole leaves the file as it was, the other stages' blocks with it.
    int st = plat::channels().replace_at_close(unit, true);
    if (st != 0)
        show_file_error(write_error_text(kFile, st));
    LastdaWriter out(unit, block_base(stage));
    if (st == 0)
        st = lastda_plan(out, eindat);
    int close_status = 0;
    if (st != 0)
        plat::channels().drop(unit);
    else
        msk::Closan(unit, close_status);
    if (st != 0 || close_status != 0)
        throw plat::ProgramEnd(1, "ENDE", "lastda.dat nicht geschrieben");
}

int Readla(int stage) {
    const int unit = tovucm.KANAL(4);
    open_lastda(unit);
    LastdaReader in(unit, block_base(stage));
    int st = lastda_plan(in, eindat);
    // The second value of record 3 carries over from the stage before.
    std::int32_t carried = 0;
    if (st == 0 && stage > 1) {
        LastdaReader previous(unit, block_base(stage - 1));
        std::int32_t first = 0;
        st = previous.ints(3, {&first, &carried});
        if (st != 0)
            in = previous;
    }
    int close_status = 0;
    msk::Closan(unit, close_status);
    if (st != 0) {
        show_file_error(read_error_text(kFile, in.failed_record(), st));
        return st;
    }
    StageCase &c = eindat.stage;
    for (int k = 3; k <= 12; ++k)
        if (c.R75(k) == 0)
            c.R75(k) = eindat.ENAL + 1;
    c.R75(15) = carried;
    if (c.R76(10) == 0)
        c.R76(10) = c.R76(9);
    return 0;
}

} // namespace tovu
