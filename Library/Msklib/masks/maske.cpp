// The shared blocks of the mask library: mask state, field-editor state and the text-screen
// geometry, with the sizes of each resolution class.
#include "incl/maske.h"
#include "incl/mskcom.h"
#include "incl/mskgeo.h"

#include "Library/Msklib/masks/mskhooks.h"

namespace msk {

Maske maske;
Mskcom mskcom;
Mskgeo mskgeo;

void set_screen_class(int res_class) {
    static const int size[5][2] = {{640, 350}, {640, 475}, {800, 600}, {960, 750}, {1280, 675}};
    const int k = res_class >= 0 && res_class <= 4 ? res_class : 0;
    mskgeo.res_class = k;
    mskgeo.text_x = mskgeo.Pixelx = size[k][0];
    mskgeo.text_y = mskgeo.Pixely = size[k][1];
    mskgeo.Zellbx = mskgeo.text_x / 80;
    mskgeo.Zellhy = mskgeo.text_y / 25;
    mskgeo.Randlx = (mskgeo.Pixelx - mskgeo.text_x) / 2;
    mskgeo.Randoy = (mskgeo.Pixely - mskgeo.text_y) / 2;
    for (int i = 1; i <= 3; ++i)
        if (mskgeo.fonts(i).blank())
            mskgeo.fonts(i) = "t'Terminal'h8w8b";
    mskgeo.oem_letter = mskgeo.fonts(1).at(3);
    plat::Surface &s = screen();
    if (s.width() != mskgeo.Pixelx || s.height() != mskgeo.Pixely)
        s.resize(mskgeo.Pixelx, mskgeo.Pixely);
    // Texts stand 3 pixels below the cell top (the offsets of the old 8-pixel font): the font is
    // chosen to fit the cell without the two pixel rows above and below it.
    s.set_cell_size(mskgeo.Zellbx, mskgeo.Zellhy - 2);
}

} // namespace msk
