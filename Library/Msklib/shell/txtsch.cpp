// Text lines of the mask read last, written into the print list. The mask reader keeps the lines;
// the print list takes them as they stand, cut to its 66 characters.
#include "Library/Msklib/shell/txtsch.h"

#include "Library/Msklib/shell/zeilzn.h"
#include "incl/rdmsk.h"

namespace msk {

void Txtsch(int n) {
    if (n == 0) {
        Fnwz7(1, " "); // an empty line of one blank
        return;
    }
    Wprint(rdmsk_block.texte(n).view());
}

void Vypis(int first, int last) {
    for (int n = first; n <= last; ++n)
        Txtsch(n);
}

} // namespace msk
