// The envelope driver of the second stage: reads every construction stage, forms the envelopes of
// the two pressure lines and of the section forces, lists them, sets the design switches from the
// envelope part of the input and designs the wall once for the envelope.
#include "incl/aushub.h"
#include "incl/bemerg.h"
#include "incl/bemort.h"
#include "incl/bempar.h"
#include "incl/eindat.h"
#include "incl/extre.h"
#include "incl/grube.h"
#include "incl/kopf.h"
#include "incl/quekr.h"
#include "incl/quepr.h"
#include "incl/rech1.h"
#include "incl/spund.h"
#include "incl/tovucm.h"
#include "korlib5w/windows.h"
#include "tovu/earthpressure/diagram.h"
#include "tovu/listing/design_print.h"
#include "tovu/listing/lines.h"
#include "tovu/listing/numbers.h"
#include "tovu/stage2/envelope.h"
#include "tovu/stage2/sample.h"
#include "tovu/statics/statics.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace tovu {

namespace {

constexpr std::int32_t kEnvelopeFailed = 635;
constexpr std::int32_t kEnvelopeIncomplete = 1144;
using Line = plat::Arr<float, ENVELOPE_POINTS>;
using Flags = plat::Arr<std::int16_t, ENVELOPE_POINTS>;

void message(std::int32_t n) {
    kor::Winclr(0, 4);
    kor::Winerr(n, n);
    kor::Winclr(0, 4);
}

bool design_point(std::int16_t flags) {
    return (flags & 1) != 0 || (flags & 8) != 0;
}

// The work lines of the pressure envelopes: each envelope on its own depth list first.
struct PressureWork {
    Line zu{}, zn{}, zcut{}, eu{}, en{}, scratch{};
    std::int16_t nu = 0, nn = 0, ncut = 0;
    Flags mark{};
};

// Steps 3.2 to 3.6 for the stage just read: its pressure lines down to the excavation level, their
// design points, merged into the envelopes by the larger value.
void merge_stage_pressures(PressureWork &p, int k, std::int16_t &S) {
    Rech &r = rech;
    const float level = aushub.ZAUS(2);
    if (k == 1) {
        Polini(RVec(p.zu), RVec(p.eu), p.nu);
        Polini(RVec(p.zn), RVec(p.en), p.nn);
        p.zu(2) = p.zn(2) = level;
    }
    std::int16_t n = 0;
    Cut(RVec(r.ZERG), RVec(r.HDRUCU), r.NERG, level, 0, ENVELOPE_POINTS, RVec(p.zcut), RVec(r.HDRUCU), n, S);
    if (S == 0)
        Cut(RVec(r.ZERG), RVec(r.HDRUCN), r.NERG, level, 0, ENVELOPE_POINTS, RVec(p.zcut), RVec(r.HDRUCN), n,
            S);
    if (S != 0)
        return;
    float fmax = 0;
    Suloex(RVec(p.zcut), RVec(r.HDRUCN), n, 1, p.zcut(n), IVec(r.ITSCH), 1, fmax);
    Suloex(RVec(p.zcut), RVec(r.HDRUCU), n, 1, p.zcut(n), IVec(r.ITSCH), 0, fmax);
    std::int16_t kept = 0;
    for (int i = 1; i <= n; ++i) {
        if (!design_point(r.ITSCH(i)))
            continue;
        ++kept;
        p.zcut(kept) = p.zcut(i);
        r.HDRUCU(kept) = r.HDRUCU(i);
        r.HDRUCN(kept) = r.HDRUCN(i);
    }
    p.ncut = kept;
    if (kept == 0)
        return;
    Polso1(ENVELOPE_POINTS, RVec(p.zcut), RVec(r.HDRUCU), kept, RVec(p.zu), RVec(p.eu), p.nu, 3, 0,
           RVec(p.zu), RVec(p.eu), p.nu, IVec(p.mark), S);
    if (S == 0)
        Polso1(ENVELOPE_POINTS, RVec(p.zcut), RVec(r.HDRUCN), kept, RVec(p.zn), RVec(p.en), p.nn, 3, 0,
               RVec(p.zn), RVec(p.en), p.nn, IVec(p.mark), S);
}

// Step 4: both pressure envelopes on the union of their depth lists; a point that repeats the one
// before it in depth and in both values is dropped.
void common_pressure_list(PressureWork &p, std::int16_t &S) {
    Exdruck &e = exdruck;
    Polso1(ENVELOPE_POINTS, RVec(p.zu), RVec(p.eu), p.nu, RVec(p.zn), RVec(p.en), p.nn, 1, 0, RVec(e.ZEHD),
           RVec(e.EHDU), e.NEHD, IVec(p.mark), S);
    if (S != 0)
        return;
    for (int i = 1; i <= e.NEHD; ++i)
        p.scratch(i) = value_at(RVec(p.zn), RVec(p.en), p.nn, RVec(e.ZEHD), e.NEHD, i);
    int n = 0;
    for (int i = 1; i <= e.NEHD; ++i) {
        const bool repeat = n > 0 && std::fabs(e.ZEHD(i) - e.ZEHD(n)) <= 0.001f &&
                            std::fabs(e.EHDU(i) - e.EHDU(n)) <= 0.001f &&
                            std::fabs(p.scratch(i) - e.EHDN(n)) <= 0.001f;
        if (repeat)
            continue;
        ++n;
        e.ZEHD(n) = e.ZEHD(i);
        e.EHDU(n) = e.EHDU(i);
        e.EHDN(n) = p.scratch(i);
    }
    e.NEHD = static_cast<std::int16_t>(n);
}

// The envelope could not be formed: the message, and in the listing a line saying so in place of
// the envelope's tables; nothing is designed for it.
void envelope_failed() {
    message(kEnvelopeFailed);
    tovucm.KFEHL = 1;
    Clstr(kopf.ZEILE);
    Zzeil(2, 0);
    text_at(kEnvelopeIncomplete, 1);
    Laserd();
    Drlzei();
}

// Steps 9 to 14: the ranges and switches of the envelope design from the envelope part of the input.
void envelope_design_switches() {
    Eindat &in = eindat;
    Bemort &o = bemort;
    Bempar &p = bempar;
    o.IASR = 0;
    p.IRIS = 0;
    p.IBIE = 0;
    int ranges = in.EHBER;
    if (ranges == 2) {
        ranges = 1;
        in.EHNBER = 1;
        in.EHBZ(1) = 99.0f;
        in.EHBQ(1) = 1;
    }
    if (ranges == 1 && in.EBEM == 1 && (in.EKW == 1 || in.EKW == 2)) {
        o.IBER = static_cast<std::int16_t>(std::clamp(in.EHNBER, 0, kMaxEnvelopeRows));
        for (int i = 1; i <= o.IBER; ++i) {
            o.IBQ(i) = static_cast<std::int16_t>(grube.KW != 0 ? 0 : in.EHBQ(i));
            o.IASS(i) = static_cast<std::int16_t>(in.EHBA(i) - 1);
            o.BZ1(i) = in.EHBZ(i);
            if (o.BZ1(i) >= aushub.ZF) {
                o.BZ1(i) = aushub.ZF;
                o.IBER = static_cast<std::int16_t>(i);
                break;
            }
        }
    }
    if (in.EHASR == 1 && in.EBEM == 1 && in.EALALL == 1) {
        o.IASR = static_cast<std::int16_t>(std::clamp(in.EHNASR, 0, kMaxEnvelopeRows));
        for (int i = 1; i <= o.IASR; ++i) {
            o.ZAS(i) = in.EALZ(in.EHASL(i));
            o.BASR(i) = in.EHBASR(i);
        }
    }
    if (in.EHRIS == 1 && in.EBEM == 1 && in.EKW == 1) {
        p.IRIS = 1;
        p.WKCA = in.EHRISW(1);
        p.RKZT = in.EHRISW(2);
        p.RKE = in.EHRISW(3);
        p.FAKZ = in.EHRISW(4);
        p.FAKL = in.EHRISW(5);
    }
    p.ISCHU = 0;
    if (in.EKW == 1 || in.EKW == 2) {
        if (in.EHBER == 2) {
            o.IBER = 1;
            o.IBQ(1) = in.EKW == 1 ? 1 : 0;
            o.BZ1(1) = aushub.ZF;
            o.IASS(1) = 0;
        }
        p.IBIE = in.EHBIE == 1 ? 1 : 0;
        p.IRIS = in.EHRIS == 1 && in.EKW == 1 ? 1 : 0;
        p.ISCHU = 0;
        if (in.EHASR == 2)
            o.IASR = 0;
    }
}

// Step 15: the design by wall type and its codes. False when the design failed and is not printed.
bool design_for_envelope(std::int16_t &S) {
    Eindat &in = eindat;
    switch (in.EKW) {
    case 3:
        bemort.IBER = 1;
        bemort.BZ1(1) = aushub.ZF;
        [[fallthrough]];
    case 1:
        Nachw1(S);
        if (S >= 1 && S <= 5) {
            message(1014 + S);
            tovucm.KFEHL = 1;
            return false;
        }
        if (S == 6) {
            message(1020);
            tovucm.KFEHL = 0;
        }
        return true;
    case 4: {
        Nachw1(S);
        if (S == 6) {
            message(1020);
            tovucm.KFEHL = 0;
        } else if (S == 8) {
            message(1099);
            tovucm.KFEHL = 1;
        }
        const int p = bemerg.NSPPR;
        rech.EINEU = p > 0 ? spund.RQ(p, 11) * bempar.ESTAHL / 1.0e8f : rech.EI;
        return true;
    }
    case 2:
        bempar.IRIS = 0;
        if (in.EHBER == 2) {
            bemort.IBER = 1;
            bemort.IBQ(1) = 0;
            bemort.BZ1(1) = aushub.ZF;
            bemort.IASS(1) = 0;
        }
        if (in.EHASR == 2)
            bemort.IASR = 0;
        Nachw1(S);
        if (S == 6) {
            message(1020);
            tovucm.KFEHL = 0;
        }
        return true;
    default:
        return true;
    }
}

} // namespace

void Rkextr(std::int16_t &S) {
    // 1.
    kor::Winclr(8, 0);
    kor::Locate(8, 1, 12);
    kor::Wrtxti(8, 32);
    tovucm.KFEHL = 0;

    // 2. design factor of the section type
    extre.FAKEX = grube.KW == 1 ? quekr.BLB : grube.KW == 2 ? quepr.ABST : 1.0f;

    // 3. to 5. the envelopes
    auto p = std::make_unique<PressureWork>();
    int k = 0;
    for (tovucm.IAUS = 1; tovucm.IAUS <= eindat.NAUS && S == 0; ++tovucm.IAUS) {
        ++k;
        Ergle(S);
        if (S == 0)
            merge_stage_pressures(*p, k, S);
    }
    if (S == 0)
        common_pressure_list(*p, S);
    if (S == 0)
        Extrs(S);
    if (S != 0) {
        envelope_failed();
        return;
    }

    // 6. the extremes of the moment envelopes become design points of the envelope
    float fmax = 0;
    Suloex(RVec(extre.ZEX), RVec(extre.MMAX), extre.NEX, 1, extre.ZEX(extre.NEX), IVec(extre.KEX), 1, fmax);
    Suloex(RVec(extre.ZEX), RVec(extre.MMIN), extre.NEX, 1, extre.ZEX(extre.NEX), IVec(extre.KEX), 0, fmax);

    // 7.
    Dr110(exdruck.NEHD, extre.FAKEX);

    // 8.
    if (eindat.EHBEM == 2)
        return;

    // 9. to 16.
    kor::Winclr(8, 0);
    kor::Locate(8, 1, 12);
    kor::Wrtxti(8, 33);
    envelope_design_switches();
    if (design_for_envelope(S))
        Dr100(13);
}

} // namespace tovu
