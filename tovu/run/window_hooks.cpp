// The window's side of the engine's message and progress hooks.
#include "tovu/run/window_hooks.h"

#include "incl/tovucm.h"
#include "korlib5w/blocks.h"
#include "korlib5w/status.h"
#include "korlib5w/texts.h"
#include "korlib5w/windows.h"
#include "platform/runtime/format.h"
#include "tovu/earthpressure/fehler.h"
#include "tovu/statics/progress.h"

#include <algorithm>

namespace tovu {

namespace {

// The one-line box of the library: at most the 40 text characters, ended by a NUL in column 41.
void show_in_box(const std::string &text) {
    const std::size_t n = std::min<std::size_t>(text.size(), 40);
    std::string buffer(80, ' ');
    buffer.replace(0, n, text, 0, n);
    buffer[n] = '\0';
    kor::Winert(buffer, 80);
}

// The pass count beside the stage in the second status line; the first line stays as it is.
void show_pass(std::int16_t pass) {
    const std::string text = kor::holtxt_string(1289) + plat::fmt_i(tovucm.IAUS, 3) + " " +
                             kor::holtxt_string(1291) + plat::fmt_i(pass, 3);
    kor::Berwi2(kor::berwcm.text1, plat::Text<25>(text));
}

} // namespace

void show_engine_in_window() {
    set_message_hook(show_in_box);
    set_pass_hook(show_pass);
}

} // namespace tovu
