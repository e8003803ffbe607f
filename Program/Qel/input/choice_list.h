// The pull-down lists the input masks build for their fields.
#pragma once

#include <initializer_list>
#include <string_view>

namespace qel::input {

struct ListItem {
    std::string_view text;       // label on the item button (code page 850)
    float value = 0.0f;          // value of a number item; key-part code of a text item
    std::string_view value_text; // the text a text field takes when the item is chosen
};

// Makes the list of the next field: kind (1 choice, 11 strict choice), first item cell, item width,
// items, and the key-part code of number items. The field routine resets it when the field ends.
void set_choice_list(int kind, int row, int col, int width, std::initializer_list<ListItem> items,
                     int key_code = 0);
// The next field is a yes/no field ("J"/"N", list "  JA  "/" NEIN ").
void set_yes_no();

} // namespace qel::input
