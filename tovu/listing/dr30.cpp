// Echo of the calculation options: kind of earth pressure and how it is found, minimum earth
// pressure, negative ordinates, slope, redistribution, earth resistance and its resultant, berm.
#include "tovu/listing/echo.h"
#include "tovu/listing/echo_lines.h"
#include "tovu/listing/texts.h"

#include "incl/berme.h"
#include "incl/erddr1.h"
#include "incl/grube.h"

#include <cmath>

namespace tovu {

namespace {

// Texts placed one after the other from column P on.
struct Running {
    std::size_t p;
    void put(std::int32_t n, std::size_t advance = 0) {
        text_at(n, p);
        p += advance;
    }
};

void kind_of_pressure() {
    keep(1);
    Clstr(kopf.ZEILE);
    const bool computed = erddru.KART > 2;
    text_at(computed ? 396 : 395, 1);
    Running r{computed ? 24u : 27u};
    if (erddru.KE == 1) {
        r.put(397, 16);
    } else if (erddru.KE == 2) {
        r.put(398);
        emit();
        keep(1);
        text_at(399, 1);
        number_at(24, "(F6.2)", erddru.PROZ * 100);
        r.p = 39;
    } else {
        r.put(177, 12);
    }
    r.put(400);
    emit();
}

// How a side's pressures are found: 0 plane slip surfaces, 1 curved, otherwise given values.
void method(int k, bool with_keep) {
    if (k == 0) {
        if (with_keep)
            keep(1);
        text_at(401, 1);
        text_at(402, 22);
    } else if (k == 1) {
        if (with_keep)
            keep(1);
        text_at(403, 1);
        text_at(404, 15);
    } else {
        text_at(405, 1);
    }
    emit();
}

void redistribution_line() {
    keep(erddru.KUML > 0 ? 2 : 1);
    text_at(416, 1);
    Running r{14};
    const int k = erddru.KER == 2 ? 0 : erddru.KER;
    if (erddru.KUML == 0) {
        r.put(417);
    } else {
        r.put(418, 22);
        if (k == 1)
            r.put(424, 19);
        else if (grube.KW == 2)
            r.put(701, 6);
        else
            r.put(702, 14);
        r.put(703, 5);
        r.put(erddru.KUML == k + 1 ? 704 : 705);
    }
    emit();
    if (erddru.KUML > 0) {
        if (erddru.KUML == k + 1) {
            text_at(706, 1);
        } else {
            text_at(707, 1);
            Running s{14};
            if (erddru.KUML == 1)
                s.put(grube.KW == 1 ? 701 : 702, grube.KW == 1 ? 6 : 14);
            else
                s.put(708, 10);
            s.put(709);
        }
        emit();
    }
    blank_line();
}

} // namespace

void Dr30() {
    if (!print_switch(2))
        return;
    Drkopf(2, 0);
    Clstr(kopf.ZEILE);
    kind_of_pressure();
    method(erddru.KART, true);
    if (erddru.KART == 3) {
        keep(1);
        text_line(406);
    }
    blank_line();

    keep(1);
    // the sentence names 0,2 only where every layer takes it; else the per-layer column holds them
    const bool coefficient_named = erddru.KMIN != 1 || minimum_pressure_coefficient_everywhere();
    text_at(coefficient_named ? 407 : 419, 1);
    Running minimum{45};
    if (erddru.KMIN == 0)
        minimum.put(408, 6);
    minimum.put(409);
    emit();
    if (erddru.KMIN != 1) {
        keep(1);
        text_at(410, 1);
        text_at(erddru.KEN == 0 ? 411 : 412, 28);
        emit();
    }
    blank_line();

    if (erddru.KE != 1) {
        keep(1);
        text_at(413, 1);
        Running slope{10};
        if (grube.KB == 0)
            slope.put(408, 5);
        else if (grube.KB == 2)
            slope.put(414, 12);
        slope.put(415);
        emit();
        blank_line();
    }
    redistribution_line();

    keep(erddru.KWI < 2 ? 2 : 1);
    text_at(710, 1);
    if (erddru.KWI == 0) {
        text_at(401, 35);
        emit();
        text_line(402);
    } else if (erddru.KWI == 1) {
        text_at(403, 35);
        emit();
        text_line(404);
    } else {
        text_at(405, 35);
        emit();
    }
    blank_line();

    keep(2);
    text_at(711, 1);
    if (erddru.KEWR != 0) {
        text_at(713, 48);
        number_at(52, "(F6.2)", erddru.FEWR * 100);
    } else {
        text_at(712, 48);
    }
    emit();
    text_line(erddru.KEWR != 0 ? 715 : 714);
    blank_line();

    // The ground behind the wall slopes: from where to where, and how high it rises (a berm is
    // the excavation side's and is given with its stage).
    if (std::fabs(berme.BETAA(1)) > 0.0001f) {
        keep(6);
        text_line(kSlopeBehindTheWall);
        blank_line();
        const std::array<std::pair<std::int32_t, float>, 3> rows = {
            {{kSlopeStart, berme.X1(1)}, {kSlopeEnd, berme.X2(1)}, {kSlopeHeight, berme.DH(1)}}};
        for (const auto &[text, value] : rows) {
            text_at(text, 1);
            number_at(24, "(F5.2)", value);
            emit();
        }
        blank_line();
    }
}

} // namespace tovu
