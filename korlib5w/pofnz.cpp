// Picture files of the position: "dat", the position number in four digits, "." and the file kind
// 100 + the picture number, in the project folder. The pictures are numbered on through the run by
// the counter of the print state or by the position's own counter.
#include "korlib5w/replay.h"

#include "Library/Msklib/shell/datu.h"
#include "Library/Msklib/shell/openan.h"
#include "Library/Msklib/shell/pfadx.h"
#include "incl/comfilgr.h"
#include "incl/commal.h"
#include "incl/compos.h"

#include <algorithm>

namespace kor {

namespace {

constexpr int kPrintState = 5;
constexpr int kHighestKind = 999;

// Sets the counter to `value` in whichever width it has.
template <class T> void set_counter(T &counter, long value) {
    counter = static_cast<T>(value);
}

} // namespace

void Pofnz(std::int32_t N, plat::Text<14> &NAME, std::int32_t IOPEN, std::int32_t &UNIT, std::int32_t &STATUS,
           plat::Text<80> &LINE, std::int32_t &LEN) {
    STATUS = 0;
    const bool print_state = msk::commal.status == kPrintState;
    const long counter = print_state ? msk::comfilgr.bildz : msk::compos.bildz;
    auto store = [&](long value) {
        if (print_state)
            set_counter(msk::comfilgr.bildz, value);
        else
            set_counter(msk::compos.bildz, value);
    };
    long kind = 0;
    if (N != 0) {
        kind = N + 100L;
        // A wished number moves the counter up to it, so the next free one comes after it.
        if (counter < N)
            store(N);
    } else {
        long next = counter;
        if (print_state && (next < 1 || next > 999))
            next = 1;
        ++next;
        if (next + 100 <= kHighestKind)
            store(next);
        kind = next + 100;
    }
    if (kind < 0 || kind > kHighestKind) {
        STATUS = kNoPictureNumber;
        NAME = "";
        LEN = 0;
        return;
    }
    msk::Posnsr(msk::compos.posnr, static_cast<int>(kind), NAME);
    UNIT = msk::commal.kanmet;
    if (IOPEN == 1) {
        int st = 0;
        msk::Openan(UNIT, st, 11, NAME, 3, 1, 2, 0, 2, 0);
        STATUS = st;
    }
    int len = 0;
    msk::Pfadnr(2, len, LINE);
    len = std::clamp(len, 0, 80 - 11);
    LINE.set_sub(static_cast<std::size_t>(len) + 1, static_cast<std::size_t>(len) + 11, NAME.sub(1, 11));
    LEN = len + 11;
}

} // namespace kor
