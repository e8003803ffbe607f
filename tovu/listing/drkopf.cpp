// Section headings of the listing: a program text with its underline, kept together with the
// first lines of the section.
#include "tovu/listing/lines.h"
#include "tovu/listing/texts.h"

#include "incl/kopf.h"
#include "korlib5w/texts.h"

#include <algorithm>
#include <string>

namespace tovu {

void Drkopf(std::int16_t N, std::int16_t BIG) {
    Zzeil(BIG != 0 ? 24 : 16, 0);
    Clstr(kopf.ZEILE);
    Laserd();
    kopf.ZEILE = "$UEBER";
    Laserd();
    std::int32_t length = 0;
    kor::Holtxt(kHeadingTexts + N, kopf.ZEILE, length);
    const std::string heading(kopf.ZEILE.sub(1, static_cast<std::size_t>(std::clamp(length, 0, 80))));
    Laserd();
    kopf.ZEILE = std::string(plat::len_trim(heading), '=');
    Laserd();
    Drlzei();
}

} // namespace tovu
