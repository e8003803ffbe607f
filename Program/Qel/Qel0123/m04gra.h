// The sketch of the static system beside the supports mask: spans, supports with their symbols and
// letters, columns, and the chain of the span lengths.
#pragma once

#include "platform/runtime/text.h"

namespace qel {

// Draws the system sketch; name length 0 draws into the mask's picture area, a nonzero length
// writes the metafile name(1:length). The top margin is in text rows.
void M04gra(const plat::Text<80> &name, int &name_length, float &top_margin);

// A right-aligned number text becomes left-aligned: its characters from the first non-blank among
// positions 1 to 7 through 7 move to the front, blanks after them; count = their number, 0 when
// positions 1 to 7 are blank (the text then stays).
void Wstrwr(plat::Text<10> &text, int &count);

} // namespace qel
