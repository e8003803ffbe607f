// The numbered text windows: clearing the whole screen, the status window and the plot area, and
// the status lines written through window 8.
#include "korlib5w/windows.h"

#include "korlib5w/blocks.h"
#include "korlib5w/graphics.h"
#include "korlib5w/status.h"
#include "korlib5w/texts.h"

#include "Library/Msklib/masks/eas.h"
#include "incl/maske.h"

namespace kor {

int screen_rows() {
    return msk::maske.rows > 0 ? msk::maske.rows : 25;
}

void Winclr(std::int32_t W, std::int32_t ROW) {
    if (W == 0 && ROW == 4) {
        msk::Eas();
    } else if (W == 8) {
        txtkor.status_frame = 0;
        if (!txtkor.status.blank())
            Berwin(txtkor.status, plat::Text<25>());
    } else if (W == 5 && gracom.plot_switch != kRecording) {
        frame_plot_area();
    }
}

void Wrtext(std::int32_t W, std::string_view TEXT) {
    const std::int32_t L = Strlen(TEXT);
    if (W != 8 || L < 1 || L > 80)
        return;
    Berwi2(txtkor.status, plat::Text<25>(TEXT.substr(0, static_cast<std::size_t>(L))));
}

void Wrtxti(std::int32_t W, std::int32_t N) {
    plat::Text<80> buffer;
    std::int32_t len = 0;
    Holtxt(N, buffer, len);
    Wrtext(W, buffer.view());
}

void Locate(std::int32_t W, std::int32_t /*ROW*/, std::int32_t COL) {
    if (W == 8)
        wincom.status_col = kScreenColumns / 4 + COL - 4;
}

} // namespace kor
