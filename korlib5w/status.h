// The calculation status window: a framed box " BERECHNUNG " with the position and two status
// lines, and, in a batch of several positions, a second box with the progress of the batch.
#pragma once

#include "platform/runtime/text.h"

#include <cstdint>

namespace kor {

// Draws the whole window with the current position's name and the two texts. The first call of a
// run reads the batch list "stap" (folder 4) for the batch size and progress; the progress box
// appears when the batch holds two or more positions. A missing batch list counts as no batch.
void Berwin(const plat::Text<25> &TEXT1, const plat::Text<25> &TEXT2);
// Redraws only the two status lines.
void Berwi2(const plat::Text<25> &TEXT1, const plat::Text<25> &TEXT2);
// The drawing of both: K = 0 the status lines only, 1 the window without the progress box, 2 or
// more the window with the progress box.
void Stapaus(const plat::Text<25> &TEXT1, const plat::Text<25> &TEXT2, std::int32_t K);

} // namespace kor
