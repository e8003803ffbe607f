// The two message boxes of the excavation library: the error box with program texts and the
// one-line box of the engine messages. Both keep the screen under them and give it back.
#include "korlib5w/windows.h"

#include "korlib5w/texts.h"

#include "Library/Msklib/masks/lmdraw.h"
#include "Library/Msklib/masks/lmseti.h"
#include "Library/Msklib/masks/lmtime.h"
#include "Library/Msklib/shell/zeilzn.h"
#include "incl/maske.h"
#include "platform/runtime/message.h"

#include <algorithm>
#include <string>
#include <vector>

namespace kor {

namespace {
constexpr int kBatchRun = 2;
}

void wait_for_confirmation(std::string_view text) {
    plat::BoxRequest box;
    box.caption = "Meldung";
    box.text = std::string(text);
    // The run time's message hook knows whether a user is there: only then is a key awaited, and
    // never in a batch run (output mode 2 of the print list), which would stop the whole batch.
    int mode = 0;
    msk::Zeilzn(6, -1, mode, 0, "");
    if (plat::box_presenter() != nullptr && mode != kBatchRun) {
        plat::run_log(plat::box_log_line(box));
        msk::Lmtama();
    } else {
        plat::message_box(box);
    }
}

void Winerr(std::int32_t N1, std::int32_t N2) {
    std::vector<std::string> texts;
    int w = 0;
    for (std::int32_t n = N1; n <= N2; ++n) {
        texts.push_back(holtxt_string(n));
        w = std::max(w, static_cast<int>(texts.back().size()));
    }
    w += 2;
    msk::Belmsk(1);
    msk::Lmpaco(0);

    const int top = N1 - N2 + 19;
    const int left = (kScreenColumns - w) / 2 + 2;
    // The box is filled in the error box's own colour: entry 18 lends it for the drawing.
    const int fill = msk::maske.palette(18);
    msk::maske.palette(18) = msk::maske.palette(19);
    msk::Lmphel(top, left, N2 - N1 + 5, w, 0);
    std::string joined;
    for (std::size_t k = 0; k < texts.size(); ++k) {
        const std::string &t = texts[k];
        msk::Lmprin(17, 19, left + 1, top + static_cast<int>(k) + 1, static_cast<int>(t.size()), t, 3);
        joined += (k ? "\n" : "") + t;
    }
    msk::Lmphel(top, left, N2 - N1 + 5, w, 1);
    msk::Lmprin(17, 19, 29, 22, 22, "Weiter mit einer Taste", 3);
    msk::maske.palette(18) = fill;

    wait_for_confirmation(joined);
    msk::Lmpaco(1);
}

void Winert(std::string_view TEXT, std::int32_t LEN) {
    const std::string_view text = TEXT.substr(0, std::min<std::size_t>(TEXT.size(), std::max(0, LEN)));
    const int L = Strlen(text);
    const int w = L + 2;
    msk::Belmsk(1);
    msk::Lmpaco(0);
    const int left = 2 + (kScreenColumns - w) / 2;
    msk::Lmphel(23, left, 1, w, 0);
    msk::Lmprin(17, 18, left + 1, 23, L, text, 3);
    msk::Lmphel(23, left, 1, w, 1);
    wait_for_confirmation(text.substr(0, static_cast<std::size_t>(L)));
    msk::Lmpaco(1);
}

} // namespace kor
