// The lines of the moment reduction in the detail part of a stage's design print.
#include "tovu/listing/design_print.h"
#include "tovu/listing/lines.h"
#include "tovu/listing/numbers.h"

#include "incl/bemerg.h"
#include "incl/grube.h"
#include "incl/kopf.h"
#include "korlib5w/texts.h"

namespace tovu {

namespace {

void number_at(std::size_t first, std::size_t last, std::string_view format, float value) {
    kopf.ZEILE.set_sub(first, last, number_field(format, value));
}

} // namespace

void Drmab() {
    Clstr(kopf.ZEILE);
    if (bemerg.KMABF != 1) {
        Zzeil(1, 0);
        text_at(1088, 1);
        Laserd();
        Drlzei();
        return;
    }
    Zzeil(2, 0);
    text_at(1082, 1);
    Laserd();
    // The explanation follows the depth, so the depth stays readable in front of it.
    text_at(1083, 1);
    number_at(8, 12, "(F5.2)", bemerg.ZMABF);
    text_at(1084, 14);
    number_at(59, 66, "(F8.2)", bemerg.MWAB);
    text_at(1085, 67);
    Laserd();
    if (grube.KHNN == 1) {
        Zzeil(1, 0);
        text_at(1086, 1);
        number_at(7, 12, "(F6.2)", grube.HNN - bemerg.ZMABF);
        Laserd();
    }
    if (bemerg.KMABS == 1) {
        Zzeil(2, 0);
        text_at(1087, 1);
        Laserd();
        text_at(1083, 1);
        number_at(8, 12, "(F5.2)", bemerg.ZMABS);
        if (grube.KHNN == 1) {
            text_at(1086, 20);
            number_at(26, 31, "(F6.2)", grube.HNN - bemerg.ZMABS);
        }
        Laserd();
    }
    Drlzei();
}

} // namespace tovu
