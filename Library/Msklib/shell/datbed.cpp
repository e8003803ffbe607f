// The description editor of a position: a table of 25 rows of 66 characters on the framework's
// description mask, edited row after row until Escape.
#include "Library/Msklib/shell/datu.h"

#include "Library/Msklib/masks/alfein.h"
#include "Library/Msklib/masks/eas.h"
#include "Library/Msklib/masks/lmdraw.h"
#include "Library/Msklib/masks/rdmsk.h"
#include "Library/Msklib/masks/tabelle.h"
#include "incl/commal.h"
#include "incl/compos.h"
#include "incl/tabelle.h"

#include <sstream>
#include <string>

namespace msk {

namespace {

constexpr const char *kMaskFile = " ..\\hoqx.msk";

// The label pairs of mask 301: a line "row column width" (a number that is not positive keeps the
// one before), then the label, drawn as a sunken field.
void draw_labels() {
    rdmsk(std::string_view(kMaskFile).substr(1), 301);
    const int pairs = mskpar(1);
    int row = 1, col = 1, width = 1;
    for (int p = 1; p <= pairs && 2 * p <= 24; ++p) {
        std::istringstream in(std::string(msktxt(2 * p - 1).view()));
        int v[3] = {0, 0, 0};
        for (int &x : v)
            if (!(in >> x))
                x = 0;
        if (v[0] > 0)
            row = v[0];
        if (v[1] > 0)
            col = v[1];
        if (v[2] > 0)
            width = v[2];
        Lmtief(row, col, width,
               msktxt(2 * p).view().substr(0, static_cast<std::size_t>(std::min(width, 80))));
    }
}

} // namespace

void Datbed(Description &lines) {
    Eas();
    Lmtief(25, 27, 43, " " + std::string(compos.pname.view()));
    draw_labels();
    rdmsk(std::string_view(kMaskFile).substr(1), 300);
    const int col = mskpar(2) + 3;
    int mode = 0, row = 25, screen_row = 0, state = 0, code = 0;
    tabelle(mode, row, screen_row, state, code);
    int exit = 0;
    while (code == 2 || code == 4 || code == 5) {
        int sync = 3;
        tabelle(sync, row, screen_row, state, code);
        const std::string deflt = row > 1 ? std::string(lines(row - 1).view()) : std::string(66, ' ');
        std::string result;
        Alfein(col, screen_row, 66, lines(row).view(), deflt, exit, state == 1 ? 1 : 2, result);
        if (exit == 3)
            break;
        if (state != 1)
            lines(row) = result;
        tabelle(exit, row, screen_row, state, code);
        exit = code;
    }
    commal.iexit = exit;
}

} // namespace msk
