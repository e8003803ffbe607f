// The plot area of a replayed drawing: as on the screen, but one column narrower and drawn into the
// picture file.
#include "korlib5w/graphics.h"
#include "korlib5w/replay.h"
#include "korlib5w/windows.h"

#include <algorithm>

namespace kor {

void Grawou(std::int32_t NLEN, const plat::Text<80> &PATH, std::int32_t UNIT, std::int32_t NROWS,
            std::int32_t COL) {
    set_plot_area(NROWS, COL, kScreenColumns - 1);
    open_plot_layer(NROWS, COL, UNIT, PATH.sub(1, static_cast<std::size_t>(std::clamp(NLEN, 0, 80))));
}

} // namespace kor
