// The pull-down list of the current field as the field editor calls it, with the field's help number,
// its take-over and the load mask on the field text.
#pragma once

#include <string>

namespace msk {

// The kind of the current list: 0 none; 1-5, 10 more when the value must be an item, negative for a
// permanent list.
int list_kind();
// The current field is a yes/no field.
bool list_yes_no();
// The open list belongs to the field at (col, row).
bool list_owns_cell(int col, int row);
// The list has taken over the input (it scrolled).
bool list_taken_over();
// The mask has refilled a scrolled list.
void list_scrolled();
// Enter switched an item of a multi-select list.
bool list_toggle();
// Up (-1) or Down (+1) moved in the list.
bool list_move(int step);
// Opens the list, or draws it again, for the field text.
void list_open(const std::string &text);
// Keeps the search in the list in step with the field text.
void list_search(const std::string &text);
// Closes the list: the first close keeps the choice, the second resets the list.
void list_close();
// The item chosen with the mouse (or Enter): its value and text.
bool list_chosen(float &value, std::string &text);
// Whether a value or text is one of the items (a list whose value must be an item).
bool list_has_value(float value);
bool list_has_text(const std::string &text);
// Number list: the digit is an item that can be chosen.
bool list_digit_ok(int digit);
// The "  JA  "/" NEIN " list of a yes/no field with the two values.
void list_yes_no_setup(float yes, float no);
// A long list scrolls while the mouse is held on it.
bool list_scrolling();
// The open list takes the mouse first: 0 not handled, 1 done (key set), 2 keep waiting.
int list_mouse(int &key);

// The help text of the current field, 0 none.
int field_help_number();
// The current field offers the take-over of values (the load mask).
bool field_takes_over();

// The load mask on the field text: 0 ends the field, 1 (a new list) or 2 (after a beep) redraws it.
int field_load_mask(std::string &text);

} // namespace msk
