// The calculation status window and the progress of a batch run. The batch list is read once per
// run, so the bar shows the progress at the start of this program and stays as it is.
#include "korlib5w/status.h"

#include "korlib5w/blocks.h"

#include "Library/Msklib/masks/lmdraw.h"
#include "Library/Msklib/masks/lmgpma.h"
#include "Library/Msklib/masks/lmseti.h"
#include "Library/Msklib/shell/openan.h"
#include "incl/commal.h"
#include "incl/compos.h"
#include "platform/runtime/channel.h"

#include <algorithm>
#include <string>

namespace kor {

namespace {

constexpr int kBatchRecords = 60;
constexpr int kBatchRecordLength = 36;

// Counts the entries of the batch list (T) and those the batch controller has taken on (D) and
// gives the progress P = INT(100 (D - 1) / T), never below 0.
void read_batch_list() {
    const int unit = msk::commal.kanstp;
    int st = -1; // a missing list is no batch, not an end of the calculation
    msk::Openan(unit, st, 4, "stap", 2, 2, 1, kBatchRecordLength, 4, 0);
    int total = 0, done = 0;
    if (st == 0) {
        std::string record;
        for (long n = 1; n <= kBatchRecords && plat::channels().read_direct(unit, n, record) == 0; ++n) {
            record.resize(kBatchRecordLength, ' ');
            const std::string name = record.substr(0, 16);
            if (std::all_of(name.begin(), name.end(), [](char c) { return c == 'x' || c == 'X'; }))
                continue;
            ++total;
            if (record.substr(25, 4) != "    ")
                ++done;
        }
        msk::Closan(unit, st);
    }
    berwcm.total = total;
    berwcm.percent = total == 0 ? 0 : std::max(0, 100 * (done - 1) / total);
    berwcm.batch_read = true;
}

std::string framed(std::string_view text) {
    return " " + std::string(text) + " ";
}

// A title on a raised edge.
void title(int row, int col, std::string_view text) {
    const int n = static_cast<int>(text.size());
    msk::Lmprin(17, 18, col, row, n, text, 3);
    msk::Lmphel(row, col, 1, n, 1);
}

void progress_bar() {
    msk::Lmtief(18, 14, 50, std::string(50, ' '));
    const int filled = berwcm.percent * 50 / 100;
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    msk::Lmxypi(14, filled, x0, x1, 18, y0, y1);
    if (x0 + 1 >= x1 - 3)
        x1 = x0 + 6;
    for (int k = 10; k >= 3; --k)
        msk::Lmline(x0 + 1, y1 - k, x1 - 3, y1 - k, 11, 1);
}

} // namespace

void Stapaus(const plat::Text<25> &TEXT1, const plat::Text<25> &TEXT2, std::int32_t K) {
    const bool plan = msk::commal.planfl == 1;
    if (K >= 1) {
        msk::Lmfens(5, 19, 8, 42);
        title(6, 34, " BERECHNUNG ");
        msk::Fnw(21, 8, 8, plan ? "Plan Nr." : "Position");
        msk::Fnw(21, 10, 6, "Aktion");
    }
    if (K != 0)
        msk::Lmtief(8, 32, 18, framed(msk::compos.pname.view()));
    msk::Lmtief(10, 32, 27, framed(TEXT1.view()));
    msk::Lmtief(11, 32, 27, framed(TEXT2.view()));
    berwcm.text1 = TEXT1;
    berwcm.text2 = TEXT2;
    if (K >= 2) {
        msk::Lmfens(15, 9, 5, 62);
        title(16, 29, plan ? " Berechnete Plan Nr.   " : " Berechnete Positionen ");
        // The scale is 58 characters: "0%", blanks and "100%" just beyond the bar's right end.
        msk::Fnw(11, 18, 58, "0%" + std::string(52, ' ') + "100%");
        progress_bar();
    }
}

void Berwin(const plat::Text<25> &TEXT1, const plat::Text<25> &TEXT2) {
    if (!berwcm.batch_read)
        read_batch_list();
    Stapaus(TEXT1, TEXT2, berwcm.total);
}

void Berwi2(const plat::Text<25> &TEXT1, const plat::Text<25> &TEXT2) {
    Stapaus(TEXT1, TEXT2, 0);
}

} // namespace kor
