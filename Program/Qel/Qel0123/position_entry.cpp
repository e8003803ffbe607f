/*
 * Sets the third kind flag to '1' in the caller's own record, then passes that record's fields to
 * msk::Plwr.
 */
#include "Program/Qel/Qel0123/position_entry.h"

#include "Library/Msklib/shell/datu.h"
#include "incl/commal.h"

namespace qel {

void mark_listing_present(msk::ArbiRecord &arbi) {
    arbi.kinds.data()[2] = '1';
    msk::Plwr(arbi.posnr, msk::commal.kanpl, arbi.kinds, arbi.pint, arbi.preal, arbi.text1, arbi.text2,
              arbi.text34, arbi.pname, arbi.prgid);
}

} // namespace qel
