// Opening, closing and scaling of a drawing: the plot area in text cells and pixels, the world
// window, and the records that begin and end a recorded drawing.
#include "korlib5w/graphics.h"

#include "korlib5w/blocks.h"
#include "korlib5w/windows.h"

#include "Library/Msklib/shell/lbconf.h"
#include "platform/runtime/format.h"

#include <algorithm>

namespace kor {

namespace {

// The largest coordinate the metafile layer takes from the settings file.
constexpr std::int32_t kLargestPixel = 16384;

// The pixel count of a screen edge from its last pixel LAST in the settings file; an edge too short
// to give every one of its CELLS text cells a pixel, as a damaged file gives, is the standard one.
std::int32_t screen_edge(std::int32_t last, std::int32_t cells, std::int32_t standard) {
    const std::int32_t pixels = std::min(last, kLargestPixel) + 1;
    return pixels >= cells ? pixels : standard;
}

} // namespace

void screen_from_settings() {
    std::int32_t bottom = 0, right = 0;
    msk::Gbconf(3, bottom);
    msk::Gbconf(4, right);
    gracom.pixw = screen_edge(right, kScreenColumns, kVirtualWidth);
    gracom.pixh = screen_edge(bottom, screen_rows(), kVirtualHeight);
}

// Window 5 and the plot window in pixels of a plot area of NROWS rows from column COL up to
// column `last`.
void set_plot_area(std::int32_t NROWS, std::int32_t COL, std::int32_t last) {
    const std::int32_t R = screen_rows(), C = kScreenColumns;
    wincom.top(5) = 2;
    wincom.bottom(5) = NROWS - 2;
    wincom.left(5) = COL;
    wincom.right(5) = last;
    const std::int32_t ch = gracom.pixh / R, cw = gracom.pixw / C;
    gracom.px0 = cw * (COL - 1) + 1;
    gracom.py0 = ch + 1;
    gracom.pw = cw * (last - COL + 1) - 2;
    gracom.ph = ch * (NROWS - 3) - 3;
}

void Grawin(std::int32_t NROWS, std::int32_t COL) {
    if (recording()) {
        write_record("$GRAPH");
        write_record(plat::fmt_line("('$PLOTA',2I6)", {NROWS, COL}));
    }
    set_plot_area(NROWS, COL, kScreenColumns);
    open_plot_layer(NROWS, COL, kPlotChannel, {});
}

void Graclo(std::int32_t /*A*/) {
    if (recording()) {
        write_record("$PLOTE");
        return;
    }
    close_plot_layer();
    wincom.top(5) = wincom.left(5) = wincom.bottom(5) = wincom.right(5) = 0;
}

void Grascl(float X1, float X2, float Y1, float Y2) {
    if (recording())
        write_record(plat::fmt_line("('$SCALE',4E15.8)", {X1, X2, Y1, Y2}));
    gracom.wx1 = X1;
    gracom.wx2 = X2;
    gracom.wy1 = Y1;
    gracom.wy2 = Y2;
}

} // namespace kor
