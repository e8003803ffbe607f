// The pull-down list of the current field: its items, the list kind, the placement of the item
// buttons, the scrolling of a long list, the help number and stem of the field and the state of
// the load mask. One list at a time; the field routine resets it when the field ends.
#pragma once

#include "platform/runtime/arr.h"
#include "platform/runtime/text.h"

#include <cstdint>
#include <string>

namespace msk {

struct Mpull {
    plat::Arr<plat::Text<50>, 25> item_text;              // labels drawn on the item buttons
    plat::Arr<plat::Text<50>, 25> value_text;             // texts a text field takes when the item is chosen
    plat::Text<125> packed_marks{std::string(125, '\0')}; // marks of a long multi-select list, 8 items a byte
    plat::Text<10> help_stem;                             // help files without extension
    plat::Text<3> list_code;                              // which result lines the load mask offers
    plat::Text<3> take_over_code;                         // stage of the load mask: blank, "L  ", "LL "
    plat::Arr<float, 25> item_value; // value of a numeric item; text lists: key-part code
    float chosen = 0;                // value or number of the chosen or matching item
    std::int32_t kind_set = 0;       // the kind as the mask set it (negative = permanent)
    std::int32_t kind = 0;           // 0 none, 1 choice, 2 no typing, 3 numbers, 4 multi, 5 places
    std::int32_t yes_no = 0;         // 1 = the numeric field is a yes/no field
    std::int32_t whole_screen = 0;
    std::int32_t width = 0;        // columns of each item button
    std::int32_t count = 0;        // item slots in use (at most 25)
    std::int32_t col = 0, row = 0; // cell of the first item
    plat::Arr<std::int32_t, 25> item_col{}, item_row{};
    plat::Arr<std::int32_t, 25> disabled{}; // 1 = the item cannot be chosen
    plat::Arr<std::int32_t, 25> mark{};     // multi-select: 1 on; numeric lists: key-part code
    std::int32_t total = 0;                 // items of a scrolling list
    std::int32_t scrolls = 0;               // 1 = the list scrolls
    std::int32_t activity = 0;              // 0 idle, 1/2 scrolled up/down, 999 nothing to scroll
    std::int32_t first = 1;                 // item shown in slot 1
    std::int32_t drag = 0;                  // 1 while the thumb is dragged
    std::int32_t step = 0;                  // items moved by the last scroll
    std::int32_t pick = 0;                  // 0 closed, 1 open, 2 mouse over an item, -1 chosen
    std::int32_t highlighted = 0;           // item drawn pressed as the match of the typed text
    std::int32_t current = 0;               // item the keyboard cursor is on
    std::int32_t help = 0;                  // help text number of the field
    std::int32_t help2 = 0;
    std::int32_t take_over = 0;                    // 1 = the field offers the load mask
    std::int32_t load_state = 0;                   // 0 no list built, 1 built, 2 counted
    std::int32_t folder_length = 0, positions = 0; // of the load mask
    std::int32_t spare1 = 0, spare2 = 0;
    std::int32_t offered = 0; // position whose values the load mask offers
    std::int32_t opened = 0;  // 1 while the screen under the list is saved
};

extern Mpull mpull;

} // namespace msk
