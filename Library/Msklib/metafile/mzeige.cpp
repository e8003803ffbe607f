// The picture area of a mask: a metafile shown in a rectangle of text cells through the full-window
// viewer, and the test whether the last mouse click of the mask hit a cell rectangle.
#include "Library/Msklib/metafile/metafile.h"
#include "Library/Msklib/metafile/metrec.h"

#include "Library/Msklib/masks/lmgpma.h"
#include "Library/Msklib/shell/lbconf.h"

#include <algorithm>

namespace msk {

void Mzeige(int channel, std::string_view name, int n, int spare, float left, float right, float bottom,
            float top) {
    (void)spare;
    int st = 0;
    Lbconf(st, channel, 10);
    picture_rectangle(left, right, bottom, top);
    Sbconf(st, channel, 10);
    // the name is cut after n characters in a copy; the caller's text stays as it is
    const std::string file(name.substr(0, std::min(name.size(), static_cast<std::size_t>(std::max(n, 0)))));
    Bsausg(file);
}

int Mys(int first_row, int first_col, int rows, int cols) {
    int state = 0, button = 0, row = 0, col = 0;
    Lmgpma(2, 1, state);
    Lmgpma(2, 8, button);
    Lmgpma(2, 3, row);
    Lmgpma(2, 4, col);
    if (state <= 1)
        return 1;
    if (state == 2 && button != 0 && row >= first_row && row < first_row + rows && col >= first_col &&
        col < first_col + cols)
        return 3;
    return 2;
}

} // namespace msk
