// The three screen image stores: the area under a pull-down list, the whole window, and the store
// for moving a block of cells. Each holds at most one image; saving again replaces it.
#include "Library/Msklib/masks/pdcopy.h"
#include "Library/Msklib/masks/window_calls.h"
#include "incl/mskrun.h"
#include "incl/vem_mqw.h"

namespace msk {
namespace {

void save(std::optional<plat::Image> &store, int x1, int y1, int x2, int y2) {
    store.reset();
    store = screen().get_image(x1, y1, x2, y2);
}

plat::PutMode put_mode(int action) {
    switch (action) {
    case 1:
        return plat::PutMode::And;
    case 2:
        return plat::PutMode::Or;
    case 3:
        return plat::PutMode::Xor;
    default:
        return plat::PutMode::Copy;
    }
}

} // namespace

void pdcopy(int mode, int x1, int y1, int x2, int y2) {
    if (mode == 0)
        save(mskrun.list_store, x1, y1, x2, y2);
    else if (mskrun.list_store)
        screen().put_image(x1, y1, *mskrun.list_store);
}

void pacopy(int mode) {
    if (mode == 0)
        save(mskrun.window_store, 0, 0, vem_mqw.pixelx, vem_mqw.pixely);
    else if (mskrun.window_store)
        screen().put_image(0, 0, *mskrun.window_store);
}

void Pdfrei() {
    mskrun.list_store.reset();
}
void Pafrei() {
    mskrun.window_store.reset();
}

void getimg(int x1, int y1, int x2, int y2) {
    save(mskrun.move_store, x1, y1, x2, y2);
}

void getput(int x, int y, int action) {
    if (!mskrun.move_store)
        return;
    screen().put_image(x, y, *mskrun.move_store, put_mode(action));
    mskrun.move_store.reset();
}

void cpyimg(int x1, int y1, int x2, int y2, int w, int h, int action) {
    getimg(x1 - 1, y1 - 1, x1 + w - 1, y1 + h - 1);
    getput(x2 - 1, y2 - 1, action);
}

} // namespace msk
