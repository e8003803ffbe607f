// Saving and restoring the grey states of the program menu's items, so that a menu loaded afresh (after
// the frame was restored) greys the same items as before.
#include "fensub.h"

namespace msk {

void Mnsave(int menu, plat::Arr<int, 7> &states) {
    static const int items[7] = {118, 119, 109, 110, 120, 111, 121};
    plat::Window &w = plat::current_window();
    for (int i = 1; i <= 7; ++i)
        states(i) = menu != 0 && w.menu_item_grey(items[i - 1]) ? 1 : 0;
}

void Mnrest(int menu, const plat::Arr<int, 7> &states) {
    static const int items[7] = {118, 119, 109, 110, 120, 111, 121};
    if (menu == 0)
        return;
    plat::Window &w = plat::current_window();
    for (int i = 1; i <= 7; ++i)
        if (states(i) == 1)
            w.enable_menu_item(items[i - 1], false);
}

} // namespace msk
