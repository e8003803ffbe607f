// Table heads of the listing: the two templates between "$TBON" and "$TBOF" with the rule under
// them; the rows that follow are written in table mode.
#include "tovu/listing/lines.h"

#include "incl/kopf.h"

namespace tovu {

namespace {

constexpr char kHardBlank = '\xFF'; // a blank the length counts of the library do not drop

bool blank_to_72(const plat::Text<80> &t) {
    return plat::len_trim(t.sub(1, 72)) == 0;
}

} // namespace

void Tbkopf() {
    kopf.KZMOD = 0;
    if (kopf.ZPUFF.at(1) != '\0')
        Laserd();
    for (plat::Text<80> *t : {&kopf.TKOPF1, &kopf.TKOPF2})
        for (std::size_t i = 1; i <= 20; ++i)
            if (t->at(i) == '_')
                t->at(i) = kHardBlank;
    Zzeil(5, 0);
    kopf.ZEILE = "$TBON";
    Laserd();
    kopf.ZEILE = kopf.TKOPF1.sub(1, 72);
    if (!blank_to_72(kopf.TKOPF1))
        Laserd();
    kopf.ZEILE = kopf.TKOPF2.sub(1, 72);
    Laserd();
    Zeiltb();
    kopf.ZEILE = "$TBOF";
    Laserd();
    Clstr(kopf.TKOPF1);
    Clstr(kopf.TKOPF2);
}

void Zeiltb() {
    std::size_t first = 0, last = 0;
    for (std::size_t i = 1; i <= 80; ++i)
        if (kopf.TKOPF1.at(i) != ' ' || kopf.TKOPF2.at(i) != ' ') {
            if (first == 0)
                first = i;
            last = i;
        }
    Clstr(kopf.ZEILE);
    for (std::size_t i = first; first != 0 && i + 1 <= last && last - 1 > first; ++i)
        kopf.ZEILE.at(i) = '-';
    Laserd();
}

} // namespace tovu
