// Text lines of the mask read last, written into the print list.
#pragma once

namespace msk {

// Writes text line n (1 ... 24) of the mask read last through Wprint; n = 0 writes one blank.
void Txtsch(int n);
// Writes the text lines first ... last of the mask read last.
void Vypis(int first, int last);

} // namespace msk
