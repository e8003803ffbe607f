// The picture dialog of the field help: the text lines of the dialog line buffer in a modal box
// with an OK button, shown by the window's box presenter (in a run without a user, logged).
#include "Library/Msklib/metafile/metafile.h"

#include "incl/dlgbuf.h"
#include "platform/runtime/message.h"

#include <algorithm>

namespace msk {

void Bsdial(int col, int row, int width, int height, int pcol, int prow, int pwidth, int pheight,
            std::string_view name, int kind) {
    (void)col, (void)row, (void)pcol, (void)prow, (void)pwidth, (void)pheight, (void)name;
    plat::BoxRequest box;
    box.caption = kind == 1 ? "Hilfe" : "Hinweis";
    box.icon = plat::BoxIcon::None;
    // a help longer than the buffer shows its first 24 lines instead of reading past it
    const int lines = std::clamp(height, 0, 24);
    const std::size_t w = static_cast<std::size_t>(std::clamp(width, 0, 80));
    for (int i = 1; i <= lines; ++i) {
        std::string_view l = dlgbuf.line(i).view().substr(0, 80);
        l = l.substr(0, std::min(l.find('\0'), w));
        if (i > 1)
            box.text += '\n';
        box.text += std::string(l.substr(0, plat::len_trim(l)));
    }
    plat::message_box(box);
}

} // namespace msk
