// Writing and reading of "geserg.dat" through one record plan of a stage block.
#include "tovu/program/ergsp.h"

#include "Library/Msklib/shell/openan.h"
#include "incl/aushub.h"
#include "incl/grube.h"
#include "incl/rech1.h"
#include "incl/tovucm.h"
#include "incl/tvdatei.h"
#include "platform/runtime/channel.h"
#include "platform/runtime/format.h"
#include "platform/runtime/program_end.h"
#include "tovu/program/meldung.h"

#include <vector>

namespace tovu {

namespace {

constexpr std::string_view kFile = "geserg.dat";
constexpr int kStages = 10;

// One line of the file: integers (16- or 32-bit fields) or reals, written or read by record number.
class GesergIo {
public:
    GesergIo(int unit, bool writing) : unit_(unit), writing_(writing) {}
    template <class... T> int ints(long rec, T &...v) {
        if (writing_)
            return put(rec, "(10I8)", {static_cast<int>(v)...});
        std::vector<int> tmp(sizeof...(v));
        if (int st = get(rec, "(10I8)", tmp); st != 0)
            return st;
        std::size_t k = 0;
        ((v = static_cast<std::remove_reference_t<T>>(tmp[k++])), ...);
        return 0;
    }
    template <class... T> int reals(long rec, T &...v) {
        if (writing_)
            return put(rec, "(5E16.9)", {v...});
        std::vector<plat::FmtRef> refs{plat::FmtRef(v)...};
        return read_line(rec, "(5E16.9)", refs);
    }
    long failed() const { return failed_; }
    // A value read at record rec that the file's plan does not allow.
    int refuse(long rec) {
        failed_ = rec;
        return kNumberNamesNoRow;
    }

private:
    // A number too wide for its field would stand as asterisks that the reader refuses: the write
    // fails instead.
    int put(long rec, std::string_view format, plat::FmtArgs items) {
        std::string line;
        if (const int st = plat::fmt_line_checked(format, items, line); st != plat::io_ok) {
            failed_ = rec;
            return st == plat::io_overflow ? kFieldOverflow : st;
        }
        const int st = plat::channels().write_direct(unit_, rec, line);
        if (st != 0)
            failed_ = rec;
        return st;
    }
    int get(long rec, std::string_view format, std::vector<int> &tmp) {
        std::vector<plat::FmtRef> refs;
        for (int &x : tmp)
            refs.emplace_back(x);
        return read_line(rec, format, refs);
    }
    int read_line(long rec, std::string_view format, const std::vector<plat::FmtRef> &refs) {
        std::string line;
        int st = plat::channels().read_direct(unit_, rec, line);
        if (st == 0)
            st = plat::fmt_read(line, format, refs);
        if (st != 0) {
            failed_ = rec;
            return st < 0 ? plat::kIoEof : st;
        }
        return 0;
    }
    int unit_;
    bool writing_;
    long failed_ = 0;
};

#define TOVU_GREC(call)                                                                                      \
    do {                                                                                                     \
        if (int st_ = (call); st_ != 0)                                                                      \
            return st_;                                                                                      \
    } while (0)

// The stage block from record `at` on; the counts come first, so a reader knows the rest.
int stage_plan(GesergIo &io, long at, std::int32_t &stage) {
    std::int32_t n = rech.NERG, a = aushub.IANZA, l = grube.IAL;
    TOVU_GREC(io.ints(at, stage, n, a, l));
    if (n < 0 || n > MAX_RESULT_POINTS || a < 0 || a > MAX_SUPPORTS || l < 0 || l > MAX_SUPPORTS)
        return kLastdaCountBeyond;
    rech.NERG = static_cast<std::int16_t>(n);
    aushub.IANZA = static_cast<std::int16_t>(a);
    grube.IAL = static_cast<std::int16_t>(l);
    long r = at + 1;
    TOVU_GREC(io.reals(r++, aushub.ZAUS(1), aushub.ZAUS(2)));
    for (int i = 1; i <= n; ++i) {
        TOVU_GREC(io.reals(r++, rech.ZERG(i), rech.HDRUCU(i), rech.HDRUCN(i)));
        TOVU_GREC(io.reals(r++, rech.RWW(i), rech.RMO(i), rech.RQU(i), rech.RNO(i)));
    }
    for (int i = 1; i <= n; ++i)
        TOVU_GREC(io.ints(r++, rech.ITSCH(i)));
    for (int i = 1; i <= a; ++i) {
        // an active support is one of the stage's supports: its number is an index into them
        TOVU_GREC(io.ints(r, aushub.INDAH(i)));
        if (aushub.INDAH(i) < 1 || aushub.INDAH(i) > l)
            return io.refuse(r);
        ++r;
    }
    for (int i = 1; i <= l; ++i)
        TOVU_GREC(io.reals(r++, rech.PAN(i), grube.ZAL(i)));
    return 0;
}

int table_plan(GesergIo &io, plat::Arr<std::int32_t, kStages> &t) {
    return io.ints(1, t(1), t(2), t(3), t(4), t(5), t(6), t(7), t(8), t(9), t(10));
}

// The start table as read: each start is 0 (no stage yet) or a record within the largest file.
int read_table(GesergIo &io, plat::Arr<std::int32_t, kStages> &t) {
    constexpr std::int32_t kLastRecord = 1 + kStages * (3 * MAX_RESULT_POINTS + 3 + 2 * MAX_SUPPORTS);
    TOVU_GREC(table_plan(io, t));
    for (int s = 1; s <= kStages; ++s)
        if (t(s) != 0 && (t(s) < 2 || t(s) > kLastRecord))
            return io.refuse(1);
    return 0;
}

void open_geserg(int unit) {
    int status = 0;
    msk::Openan(unit, status, static_cast<int>(kFile.size()), kFile, 3, 2, 1, 80, tvdatei.IORDN, 0);
}

int close_with(int unit, int st, long record, bool writing) {
    int closed = 0;
    msk::Closan(unit, closed);
    // records still in the buffer reach the disk at the close: a refusal there fails the write too
    if (st == 0 && writing)
        st = closed;
    if (st != 0)
        show_file_error(writing ? write_error_text(kFile, record, st) : read_error_text(kFile, record, st));
    return st;
}

} // namespace

int Ergsp() {
    const int s = tovucm.IAUS;
    if (s < 1 || s > kStages) {
        show_file_error(write_error_text(kFile, kInputCountBeyondBound));
        return kInputCountBeyondBound;
    }
    const int unit = tovucm.KANAL(4);
    open_geserg(unit);
    // Written beside the file of an earlier run or stage, which stays whole until this stage's
    // block is; the first stage starts the file anew.
    if (int st = plat::channels().replace_at_close(unit, s > 1); st != 0) {
        close_with(unit, st, 0, true);
        throw plat::ProgramEnd(1, "ENDE", "geserg.dat nicht geschrieben");
    }
    plat::Arr<std::int32_t, kStages> t{};
    if (s > 1) {
        GesergIo in(unit, false);
        if (int st = read_table(in, t); st != 0)
            return close_with(unit, st, 1, false);
    }
    t(1) = 2;
    const int n = rech.NERG, a = aushub.IANZA, l = grube.IAL;
    if (s < kStages)
        t(s + 1) = t(s) + 3 * n + 3 + (a > 0 ? a : 0) + (l > 0 ? l : 0);
    GesergIo out(unit, true);
    std::int32_t stage = s;
    int st = table_plan(out, t);
    if (st == 0)
        st = stage_plan(out, t(s), stage);
    st = close_with(unit, st, out.failed(), true);
    if (st != 0)
        throw plat::ProgramEnd(1, "ENDE", "geserg.dat nicht geschrieben");
    return 0;
}

int read_geserg(int stage) {
    const int unit = tovucm.KANAL(4);
    open_geserg(unit);
    plat::Arr<std::int32_t, kStages> t{};
    GesergIo in(unit, false);
    int st = stage < 1 || stage > kStages ? kInputCountBeyondBound : read_table(in, t);
    std::int32_t s = 0;
    if (st == 0)
        st = t(stage) < 2 ? plat::kIoEof : stage_plan(in, t(stage), s);
    if (st == 0 && s != stage)
        st = plat::kIoFraming;
    return close_with(unit, st, in.failed(), false);
}

#undef TOVU_GREC

} // namespace tovu
