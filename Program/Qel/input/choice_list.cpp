// Pull-down lists of the input masks, set up in the list of the current field.
#include "Program/Qel/input/choice_list.h"

#include "incl/mpull.h"

namespace qel::input {

void set_choice_list(int kind, int row, int col, int width, std::initializer_list<ListItem> items,
                     int key_code) {
    msk::Mpull &l = msk::mpull;
    l.kind_set = l.kind = kind;
    l.row = row;
    l.col = col;
    l.width = width;
    l.count = 0;
    for (const ListItem &item : items) {
        if (l.count >= 25)
            break;
        const int q = ++l.count;
        l.item_text(q) = item.text;
        l.item_value(q) = item.value;
        l.value_text(q) = item.value_text;
        l.mark(q) = key_code;
        l.disabled(q) = 0;
    }
}

void set_yes_no() {
    msk::mpull.yes_no = 1;
    // The list opens at its own field, not where a list of an earlier field of the mask stood.
    msk::mpull.row = msk::mpull.col = 0;
}

} // namespace qel::input
