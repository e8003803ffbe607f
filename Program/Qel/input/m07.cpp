// The output options mask: the text and graphics output modes and their single selections as check
// boxes, the switch that keeps the options for new inputs and the labelling of the result graphics.
// Whichever way the mask is left, the options go back to the beam and into "RUVAUS.DFT".
#include "incl/m07.h"
#include "Library/Msklib/masks/eas.h"
#include "Library/Msklib/masks/endc.h"
#include "Library/Msklib/masks/lmgpma.h"
#include "Library/Msklib/masks/lmknoa.h"
#include "Program/Qel/Qel0123/rddfts.h"
#include "Program/Qel/input/masks.h"
#include "Program/Qel/input/message.h"
#include "Program/Qel/input/rdctxt.h"
#include "Program/Qel/input/tlogik.h"
#include "incl/m02.h"
#include "incl/mpull.h"
#include "platform/runtime/cp850_literal.h"

#include <string_view>

namespace qel::input {

using namespace plat::literals;

namespace {

struct Box {
    std::string_view label; // 33 characters, the hot key at position 32
    int dx = 0, dy = 0;     // place relative to the origin of the mask texts; dy 0: never shown
};

// Boxes 1..35 (16 to 20 have no label and are never shown, nor is box 6).
const Box kBoxes[kOutputBoxes] = {
    {" Kurzausgabe                   A ", 4, 5},
    {" Langausgabe                   B ", 4, 6},
    {" ohne Textausgabe              C ", 4, 7},
    {" Einzelauswahl Text            D ", 4, 8},
    {" Schnittgrößen (1/10-Teilung)  I "_cp850, 4, 10},
    {" umgelagerte Schnittgrößen     J "_cp850, 0, 0},
    {" Max./Min. Feldmomente         K ", 4, 11},
    {" Anschnitt und h/2             L ", 4, 12},
    {" Auflagerkräfte                M "_cp850, 4, 13},
    {" Momentennullstellen           N ", 4, 14},
    {" Biegebemessung Kurzausgabe    O ", 4, 15},
    {" Biegebemessung Langausgabe    P ", 4, 16},
    {" Biegebemessung Zwischenwerte  Q ", 4, 17},
    {" Schubbemessung Kurzausgabe    R ", 4, 18},
    {" Schubbemessung Langausgabe    S ", 4, 19},
    {"", 0, 0},
    {"", 0, 0},
    {"", 0, 0},
    {"", 0, 0},
    {"", 0, 0},
    {" Kurzform (1 Seite)            E ", 39, 5},
    {" Gesamte Grafik                F ", 39, 6},
    {" Ohne Grafik                   G ", 39, 7},
    {" Einzelauswahl Grafik          H ", 39, 8},
    {" Statisches System             T ", 39, 10},
    {" Ansicht                       U ", 39, 11},
    {" Grundriss                     V ", 39, 12},
    {" Belastung                     W ", 39, 13},
    {" Biegemomente                  X ", 39, 14},
    {" Querkräfte                    Y "_cp850, 39, 15},
    {" Bemessungsmomente             Z ", 39, 16},
    {" erf. As Biegung               0 ", 39, 17},
    {" erf. As Schub                 1 ", 39, 18},
    {" Speichern Ausgabeoptionen     2 ", 4, 21},
    {" Beschriften Ergebnisgrafik    3 ", 39, 21},
};

bool shown(int i, int last_text, bool design) {
    if (kBoxes[i - 1].dy == 0)
        return false;
    if (i > last_text && i <= 20)
        return false;
    return design || i < 31 || i > 33;
}

void set_help() {
    msk::mpull.help_stem = "RUVO1";
    msk::mpull.help = 118;
}

// Something to print or draw: a selection on, and not both text and graphics switched off.
bool output_chosen(const BoxFlags &on, int last_text) {
    bool any = false;
    for (int i = 5; i <= last_text; ++i)
        any = any || on(i) == 1;
    for (int i = 25; i <= 35; ++i)
        any = any || on(i) == 1;
    return any && !(on(3) == 1 && on(23) == 1);
}

} // namespace

void M07(int &E) {
    set_help();
    BoxFlags on{}, greyed{};
    Pugeta(1, on, greyed);
    // The modes set their selections again, unless a group is in single selection.
    for (int b : {m07.text_mode + 1, m07.graph_mode + 21}) {
        if (b < 1 || b > kOutputBoxes)
            continue;
        on(b) = 0;
        Tlogik(b, on, greyed);
    }
    msk::Eas();
    int c = 0, w = 0, y = 0, x = 0;
    Rdctxt(7, c, w, y, x);
    txtcab(c, w, y, x);
    set_help();

    const bool design = m02.design == 1;
    int mode = 1, exit = 0;
    E = 1;
    const int last_text = design ? 15 : 10;
    if (!design) {
        on(8) = 0;
        greyed(8) = 1;
    } else {
        greyed(8) = 0;
    }
    msk::mpull.count = 0;

    auto draw = [&](int i) {
        const Box &b = kBoxes[i - 1];
        msk::Lmknop(x + b.dx, y + b.dy, 33, b.label, 32, on(i));
    };
    while (E == 1) {
        for (int i = 1; i <= kOutputBoxes; ++i) {
            if (!shown(i, last_text, design))
                continue;
            if (mode == 1) {
                draw(i);
                continue;
            }
            if (greyed(i) == 1)
                continue;
            const BoxFlags before = on;
            int hit = 0;
            const Box &b = kBoxes[i - 1];
            msk::Lmtein(x + b.dx, y + b.dy, 33, b.label, 32, exit, mode, 1, hit);
            if (hit == 1) {
                Tlogik(i, on, greyed);
                for (int k = 1; k <= kOutputBoxes; ++k)
                    if (shown(k, last_text, design) && on(k) != before(k))
                        draw(k);
                break;
            }
        }
        const int pass_mode = mode;
        set_help();
        msk::Endc(mode, exit);
        if (pass_mode == 1) {
            exit = 0;
            E = 1;
            continue;
        }
        if (exit == 0 || exit == 1) {
            E = 2;
        } else if (exit == 3) {
            E = -2;
        } else if (exit == 5) {
            int state = 0;
            msk::Lmgpma(0, 1, state);
            if (state <= 1)
                E = -1;
        }
        if (E == 2 && !output_chosen(on, last_text)) {
            E = 1;
            show_message(100);
            set_help();
        }
    }
    Pugeta(0, on, greyed);
    m07.saved_flag = m07.graph_sel(11) == 4 ? 1 : 0;
    int write = 0;
    Ruvaus(write);
}

} // namespace qel::input
