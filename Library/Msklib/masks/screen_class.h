// Window and text-area sizes of the resolution classes, for runs without the window settings.
#pragma once

namespace msk {

// Window and text-area sizes of a resolution class (640 x 350, 640 x 475, 800 x 600, 960 x 750,
// 1280 x 675, margins 0) for runs without the window settings; applies them to the surface.
void set_screen_class(int res_class);
// Puts the window size and cell size of the window block onto the surface.
void apply_screen_geometry();

} // namespace msk
