// The window and text-area sizes of each resolution class for runs without a window set-up, and
// the geometry of the window block put onto the surface.
#include "Library/Msklib/masks/screen_class.h"
#include "Library/Msklib/masks/window_calls.h"
#include "incl/maske.h"
#include "incl/vem_mqw.h"

namespace msk {

void apply_screen_geometry() {
    plat::Surface &s = screen();
    if (vem_mqw.pixelx > 0 && vem_mqw.pixely > 0 &&
        (s.width() != vem_mqw.pixelx || s.height() != vem_mqw.pixely))
        s.resize(vem_mqw.pixelx, vem_mqw.pixely);
    // Texts stand 3 pixels below the cell top (the offsets of the old 8-pixel font): the font is
    // chosen to fit the cell without the two pixel rows above and below it.
    if (vem_mqw.zellbx > 0 && vem_mqw.zellhy > 2)
        s.set_cell_size(vem_mqw.zellbx, vem_mqw.zellhy - 2);
}

void set_screen_class(int res_class) {
    static const int size[5][2] = {{640, 350}, {640, 475}, {800, 600}, {960, 750}, {1280, 675}};
    const int k = res_class >= 0 && res_class <= 4 ? res_class : 0;
    vem_mqw.res = k;
    vem_mqw.xpixels = vem_mqw.pixelx = size[k][0];
    vem_mqw.ypixels = vem_mqw.pixely = size[k][1];
    vem_mqw.zellbx = size[k][0] / 80;
    vem_mqw.zellhy = size[k][1] / 25;
    vem_mqw.randlx = 0;
    vem_mqw.randoy = 0;
    for (int i = 1; i <= 3; ++i)
        if (vem_mqw.font(i).blank())
            vem_mqw.font(i) = "t'Terminal'h8w8b";
    vem_mqw.oemfont = vem_mqw.font(1).at(3);
    maske.xmin = 0;
    maske.ymin = 0;
    maske.xmax = size[k][0] - 1;
    maske.ymax = size[k][1] - 1;
    apply_screen_geometry();
}

} // namespace msk
