// The closing of the second stage: the listing work file "ARB2" converted into the print list in
// its two passes, and the mark of the position in the position list that its print list is there,
// with the number of its pictures.
#include "Library/Msklib/masks/eas.h"
#include "Library/Msklib/shell/datu.h"
#include "Library/Msklib/shell/openan.h"
#include "Library/Msklib/shell/plsir.h"
#include "Library/Msklib/shell/zeilzn.h"
#include "incl/commal.h"
#include "incl/compos.h"
#include "incl/gracom.h"
#include "incl/tovucm.h"
#include "incl/txtkor.h"
#include "tovu/listing/ausdru.h"
#include "tovu/listing/texts.h"
#include "tovu/stage2/stage2.h"

namespace tovu {

namespace {

constexpr int kWorkFolder = 4, kProjectFolder = 2, kRowBytes = 400;

void reopen_listing() {
    int status = 0;
    const int unit = kor::gracom.plot_unit;
    msk::Closan(unit, status);
    msk::Openan(unit, status, 4, "ARB2", 2, 1, 2, 0, kWorkFolder, 0);
    tovucm.KANAL(2) = unit;
}

} // namespace

// The position's entry in "PLANN": third status character "1" (its print list, the data file of
// kind 3, is there), first integer the number of pictures of the print list.
void mark_position(msk::ArbiRecord &arbi) {
    int status = 0;
    const int unit = msk::commal.kanpl;
    msk::Openan(unit, status, 5, "PLANN", 2, 2, 1, kRowBytes, kProjectFolder, 0);
    arbi.kinds.set_sub(3, 3, "1");
    arbi.pint(1) = static_cast<std::int16_t>(kor::txtkor.drawings);
    msk::Plwr(arbi.posnr, unit, arbi.kinds, arbi.pint, arbi.preal, arbi.text1, arbi.text2, arbi.text34,
              arbi.pname, arbi.prgid);
    msk::Closan(unit, status);
}

void Genrnd() {
    int value = 0;
    kor::gracom.mode = 3;
    msk::Eas();
    msk::Zeilzn(5, -1, value, 0, "");
    msk::Zeilzn(26, 0, value, 0, "");
    reopen_listing();
    Ausdru(1, kProgressMainListing);
    reopen_listing();
    Ausdru(2, kProgressStageDetails);
    kor::txtkor.status_frame = 0;
    msk::Zeilzn(2, 0, value, 0, "");
}

} // namespace tovu
