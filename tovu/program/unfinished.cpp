// The mark of an unfinished calculation: a small text file in the work folder, written through the
// channels (a new file beside an old mark), removed by the shell's delete, tested for presence.
#include "tovu/program/unfinished.h"

#include "Library/Msklib/shell/openan.h"
#include "incl/tovucm.h"
#include "incl/tvdatei.h"
#include "platform/runtime/channel.h"
#include "platform/runtime/cp850_literal.h"

#include <string_view>

namespace tovu {

using namespace plat::literals;

namespace {

constexpr std::string_view kMark = "tovulauf.dat";

void open_mark(int mode, int &status) {
    msk::Openan(tovucm.KANAL(4), status, static_cast<int>(kMark.size()), kMark, mode, 1, 2, 0, tvdatei.IORDN,
                0);
}

} // namespace

int mark_run_begun() {
    int status = 0;
    open_mark(3, status);
    const int written = plat::channels().write_record(
        tovucm.KANAL(4),
        "Berechnung begonnen, ihre Übergabe an die zweite Stufe ist nicht vollständig"_cp850);
    int closed = 0;
    msk::Closan(tovucm.KANAL(4), closed); // a failed write shows its box here
    return written != 0 ? written : closed;
}

void mark_run_handed_over() {
    int status = 0;
    open_mark(4, status);
}

bool run_unfinished() {
    int status = 0;
    open_mark(5, status);
    return status == 1;
}

} // namespace tovu
