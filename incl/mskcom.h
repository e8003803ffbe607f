// State of the field editor for the field being edited: its cells, the cursor, the picture of a
// numeric field, the field exit code and the copy buffer shared between fields.
#pragma once

#include "platform/runtime/text.h"

namespace msk {

struct Mskcom {
    int copy_kind = 0;          // text-field flag of the field whose text is in the copy buffer
    plat::Text<8> picture;      // format built from the numeric picture, e.g. "(F6.1)"
    plat::Text<80> copy_buffer; // copied field text (length in maske.copy_len)
    float match_value = 0;      // value of the item found by the list search
    int col = 0, last_col = 0;  // first and last column of the field
    int cursor = 1;             // 1..n, n + 1 after a right-aligned numeric entry
    int row = 0;
    int typed = 0;     // character code of the last typed character, 0 after an extended key
    int exit = -1;     // field exit code, -1 = keep editing
    int first_key = 1; // 1 untouched, 2 edited, -1 pasted text, 0 after a keyboard exit
    int print_mode = 0;
    int start_mode = 0;
    int text_field = 0; // 1 text field, 0 numeric field
    int int_field = 0;  // 1 integer picture
};

extern Mskcom mskcom;

} // namespace msk
