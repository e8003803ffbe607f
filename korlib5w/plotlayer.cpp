// The metafile layer under the drawing mode, in one place: a plot area opened on the screen or into
// a picture file with margins in text cells, its device window, and the strokes and texts of the
// primitives, all in colour 15.
#include "korlib5w/additions.h"
#include "korlib5w/graphics.h"
#include "korlib5w/windows.h"

#include "Library/Msklib/metafile/metafile.h"
#include "incl/metcom.h"

namespace kor {

namespace {
constexpr std::int32_t kDrawingColour = 15;
}

void open_plot_layer(std::int32_t NROWS, std::int32_t COL, int unit, std::string_view path) {
    const auto R = static_cast<float>(screen_rows());
    msk::Metini(unit, path, static_cast<int>(path.size()), static_cast<float>(COL - 1), 1,
                R - static_cast<float>(NROWS) + 2, 1);
}

void close_plot_layer() {
    msk::Metend();
}

DeviceWindow device_window() {
    return {msk::metcom.xmin, msk::metcom.xmax, msk::metcom.ymin, msk::metcom.ymax};
}

void draw_device_line(float x1, float y1, float x2, float y2) {
    Msetco(kDrawingColour);
    const float x[2] = {x1, x2}, y[2] = {y1, y2};
    Mline(x, y, 2);
}

void set_line_type(std::int32_t type) {
    msk::Mltype(type);
}

void draw_device_text(float x, float y, float angle, std::string_view text) {
    msk::Mmove(x, y);
    msk::Mcsize(0.9f, 1.3f, angle);
    Msetco(kDrawingColour);
    msk::Mcplot(text, static_cast<int>(text.size()), 0, "", 0);
}

void frame_plot_area() {
    const DeviceWindow d = device_window();
    Msetco(1);
    Mbox(d.dx1, d.dy1 + 1, d.dx2 - d.dx1, d.dy2 - d.dy1 - 1.1f, 0);
}

} // namespace kor
