// The metafile layer under the drawing mode. Until the metafile writer is linked the drawing mode
// has no device: nothing is drawn and the device window is the full picture.
#include "korlib5w/graphics.h"

namespace kor {

void open_plot_layer(std::int32_t, std::int32_t, int, std::string_view) {}
void close_plot_layer() {}
DeviceWindow device_window() {
    return {0, 240, 0, 180};
}
void draw_device_line(float, float, float, float) {}
void set_line_type(std::int32_t) {}
void draw_device_text(float, float, float, std::string_view) {}
void frame_plot_area() {}

} // namespace kor
