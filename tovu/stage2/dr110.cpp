// The listing of the envelopes over all stages: the pressure envelopes per depth, the design forces
// of the bending and of the shear design at the design points of the envelope, and the diagrams of
// the moment and shear-force envelopes.
#include "incl/eindat.h"
#include "incl/extre.h"
#include "incl/gracom.h"
#include "incl/grube.h"
#include "incl/kopf.h"
#include "korlib5w/graphics.h"
#include "korlib5w/texts.h"
#include "korlib5w/windows.h"
#include "platform/runtime/format.h"
#include "tovu/listing/drawing.h"
#include "tovu/listing/lines.h"
#include "tovu/listing/numbers.h"
#include "tovu/stage2/envelope.h"
#include "tovu/statics/statics.h"

#include <array>
#include <memory>
#include <vector>

namespace tovu {

namespace {

using Line = EnvelopeLine;

void number_at(std::size_t first, std::size_t last, std::string_view format, float value) {
    kopf.ZEILE.set_sub(first, last, number_field(format, value));
}

// Depth in columns 1 to 5, and the level in columns 7 to 12 when the input gives the datum.
void depth_columns(float z) {
    number_at(1, 80, "(F5.2)", z);
    if (grube.KHNN == 1)
        number_at(7, 80, "(F6.2)", grube.HNN - z);
}

// The title line of a table (program text TITLE over the line PRESET) and its head.
void table_head(std::string_view preset, std::int32_t title, std::int32_t head1, std::int32_t head2) {
    std::int32_t length = 0;
    Zzeil(7, 0);
    kopf.ZEILE = preset;
    text_at(title, 1);
    Laserd();
    Drlzei();
    kor::Holtxt(head1, kopf.TKOPF1, length);
    kor::Holtxt(head2, kopf.TKOPF2, length);
    Tbkopf();
}

void pressure_table(std::int16_t n) {
    const Exdruck &e = exdruck;
    table_head("", 1133, 1134, 1135);
    for (int q = 1; q <= n; ++q) {
        Zzeil(-1, 0);
        depth_columns(e.ZEHD(q));
        kopf.ZEILE.set_sub(15, 80, plat::fmt_line("(F8.2,11X,F8.2)", {e.EHDU(q), e.EHDN(q)}));
        Laserd();
    }
    Drlzei();
}

// One row per design point of the envelope (bit 1 or 8): three lines of extre, each times F, for the
// largest and then for the smallest value.
void design_force_table(std::string_view preset, std::int32_t title, std::int32_t head1,
                        std::int32_t head_piles, std::int32_t head_other,
                        const std::array<const Line *, 6> &lines, float f) {
    Extre &x = extre;
    table_head(preset, title, head1, grube.KW == 1 || grube.KW == 2 ? head_piles : head_other);
    for (int q = 1; q <= x.NEX; ++q) {
        if ((x.KEX(q) & 1) == 0 && (x.KEX(q) & 8) == 0)
            continue;
        Zzeil(-1, 0);
        depth_columns(x.ZEX(q));
        std::vector<plat::FmtArg> v;
        for (const Line *l : lines)
            v.emplace_back((*l)(q)*f);
        kopf.ZEILE.set_sub(14, 80, plat::fmt_line("(6(F8.2,1X))", v));
        Laserd();
    }
    Drlzei();
}

// The warnings under the design forces: every stage in which a support had a force of the wrong
// sign for its kind, whose design forces therefore rest on a support that cannot act so.
void wrong_sign_lines() {
    for (int s = 1; s <= grube.IAL && s <= ENVELOPE_SUPPORTS; ++s)
        for (std::int32_t stage = 1; stage <= eindat.NAUS && stage <= 31; ++stage) {
            if ((extre.WSEX(s) & (std::int32_t{1} << (stage - 1))) == 0)
                continue;
            Zzeil(1, 0);
            kopf.ZEILE = "***";
            text_at(1289, 5);
            kopf.ZEILE.set_sub(14, 80, plat::fmt_line("(I3,A,I3,A)", {stage, ", Nr.", s, ":"}));
            text_at(grube.KAL(s) == 0 ? 1341 : 1342, 27);
            Laserd();
        }
}

bool wrong_signs() {
    for (int s = 1; s <= grube.IAL && s <= ENVELOPE_SUPPORTS; ++s)
        if (extre.WSEX(s) != 0)
            return true;
    return false;
}

} // namespace

void Dr110(std::int16_t N, float F) {
    Extre &x = extre;
    const bool tables = eindat.EDRU(29) == 1, diagrams = eindat.EDRU(39) == 1;
    if (tables || diagrams || wrong_signs())
        Drkopf(12, 0);
    if (tables) {
        pressure_table(N);
        float fmax = 0;
        Suloex(RVec(x.ZEX), RVec(x.MMAX), x.NEX, 1, x.ZEX(x.NEX), IVec(x.KEX), 1, fmax);
        Suloex(RVec(x.ZEX), RVec(x.MMIN), x.NEX, 1, x.ZEX(x.NEX), IVec(x.KEX), 0, fmax);
        design_force_table("SCHNITTKRAEFTE FUER BIEGEBEMESSUNG", 1136, 1137, 1138, 1139,
                           {&x.MMAX, &x.NMMAX, &x.QMMAX, &x.MMIN, &x.NMMIN, &x.QMMIN}, F);
        design_force_table("SCHNITTKRAEFTE FUER SCHUBBEMESSUNG", 1140, 1141, 1142, 1143,
                           {&x.QMAX, &x.MQMAX, &x.NQMAX, &x.QMIN, &x.MQMIN, &x.NQMIN}, F);
    }
    if (wrong_signs()) {
        wrong_sign_lines();
        Drlzei();
    }
    if (diagrams) {
        x.FAKEX = F;
        Zzeil(25, 0);
        kor::Grawin(kor::gracom.settings(1), 1);
        Pextre();
        kor::Graclo(0);
        Drlzei();
        Drlzei();
    }
}

void Pextre() {
    Extre &x = extre;
    kor::Gracom &g = kor::gracom;
    g.plot_switch = kor::kRecording;
    const plat::Arr<std::int32_t, 8> pen = g.colours;
    kor::Winclr(5, 0);
    auto w1 = std::make_unique<Line>(), w2 = std::make_unique<Line>();
    const std::int32_t n = x.NEX;
    for (int i = 1; i <= n; ++i) {
        (*w1)(i) = x.MMIN(i) * x.FAKEX;
        (*w2)(i) = x.MMAX(i) * x.FAKEX;
    }
    // forces of one pile when the factor takes the pile spacing, else per metre of wall
    const bool per_pile = x.FAKEX != 1.0f;
    Pdiagr(1, 0, n, x.ZEX, *w1, *w2, -2, 814, 616, pen(1), pen(2), pen(6),
           unit_note(per_pile ? kUnitMoment : kUnitMomentPerMetre));
    for (int i = 1; i <= n; ++i) {
        (*w1)(i) = x.QMIN(i) * x.FAKEX;
        (*w2)(i) = x.QMAX(i) * x.FAKEX;
    }
    Pdiagr(2, 0, n, x.ZEX, *w1, *w2, 2, 814, 615, pen(1), pen(2), pen(6),
           unit_note(per_pile ? kUnitForce : kUnitForcePerMetre));
}

} // namespace tovu
