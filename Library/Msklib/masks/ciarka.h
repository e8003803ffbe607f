// Box-drawing characters drawn as line strokes in a text cell, so that frames join whatever the
// font.
#pragma once

namespace msk {

// Draws box-drawing character code (code page 850, 179 to 218) at (col, row) as strokes in palette
// slot 1; codes of that range without strokes draw nothing.
void ciarka(int row, int col, int code);

} // namespace msk
