// Earth resistance in front of a continuous wall: the passive pressure of the layers below the ground
// of the side, divided by the safety factor, with a sloping ground or berm and the loads on it.
#include "incl/aushub.h"
#include "incl/berme.h"
#include "incl/boden.h"
#include "incl/erddr1.h"
#include "incl/lasten.h"
#include "incl/wasser.h"
#include "tovu/earthpressure/coefficients.h"
#include "tovu/earthpressure/diagram.h"
#include "tovu/earthpressure/fehler.h"
#include "tovu/earthpressure/pressure.h"

#include <cmath>

namespace tovu {

namespace {

using Work = WorkDiagram<NMAX_SIDE>;

// Passive weight part with K minus the cohesion part with KC and the wall friction DEL, from zt.
void passive(int s, RVec K, RVec KC, RVec DEL, float zt, Work &w, std::int16_t &ierr) {
    const std::int16_t nl = boden.IANZS(s);
    Edg(nl, col(boden.DZ, s), K, col(boden.GA, s), col(boden.GAW, s), wasser.ZW(s), zt, aushub.ETA, NMAX_SIDE,
        layer_table_top(s), w.n, w.Z(), w.E(), ierr);
    if (ierr != 0)
        return;
    Work c;
    Edc(nl, col(boden.DZ, s), KC, DEL, col(boden.CP, s), zt, aushub.ETA, NMAX_SIDE, layer_table_top(s), c.n,
        c.Z(), c.E(), ierr);
    // With no cohesion points the weight part stands alone, and an empty weight part stays empty.
    if (ierr == 0 && c.n > 0 && w.n > 0)
        combine(w.Z(), w.E(), w.n, c.Z(), c.E(), c.n, -2, NMAX_SIDE, ierr);
}

// The coefficients of side s for the slope angle beta and the passive wall friction delp.
void coefficients(int s, std::int16_t method, RVec delp, float beta, std::int16_t &ierr) {
    // This overwrites the coefficient columns of side s in the shared block, so whoever calls it
    // must put them back. A method of 2 or more is passed on as 0.
    Ebeiw(erddru.KE, method >= 2 ? 0 : method, erddru.PROZ, boden.IANZS(s), col(boden.PHI, s),
          col(boden.DELA, s), delp, beta, col(erddru.WA, s), col(erddru.WAB, s), col(erddru.WAC, s),
          col(erddru.WA0, s), col(erddru.WP, s), col(erddru.WPB, s), col(erddru.WPC, s), ierr);
}

} // namespace

// The level-ground diagram goes into ZWI/EWI first; for a slope, further diagrams from other
// starting depths are then merged into it in place. Those steps may replace the coefficients of
// the side, hence the restore at the end.
void Ewider(std::int16_t s, std::int16_t &IERR) {
    constexpr float tol = 0.001f;
    IERR = 0;
    RVec zwi = col(erddru.ZWI, s), ewi = col(erddru.EWI, s);
    std::int16_t &nwi = erddru.NWI(s);
    const float beta = berme.BETA(s);
    const bool slope = std::fabs(beta) > tol;
    // The sign of the slope swaps the two envelope modes: for beta = -0.2, g is -1, so 3 * g gives
    // -3 and -3 * g gives 3.
    const std::int16_t g = beta < 0.0f ? -1 : 1;
    // Copies are needed for KWI == 2, where the coefficients are not recomputed at the end.
    plat::Arr<float, MAX_LAYERS> wp{}, wpb{}, wpc{};
    for (int i = 1; i <= MAX_LAYERS; ++i) {
        wp(i) = erddru.WP(i, s);
        wpb(i) = erddru.WPB(i, s);
        wpc(i) = erddru.WPC(i, s);
    }
    auto finish = [&] {
        if (IERR != 0)
            Fehler(IERR);
    };
    Work w;
    passive(s, col(erddru.WP, s), col(erddru.WPC, s), col(boden.DELP, s), aushub.ZAUS(s), w, IERR);
    // Leaving here needs no restore, since the coefficients have not been replaced yet.
    if (IERR != 0)
        return finish();
    copy_diagram(w.Z(), w.E(), w.n, zwi, ewi, nwi);
    if (!slope)
        return;

    // Once IERR is set every later merge is skipped, so the first error survives to the end.
    auto envelope = [&](Work &b, int mode) {
        if (IERR == 0 && b.n > 0 && nwi > 0)
            combine(zwi, ewi, nwi, b.Z(), b.E(), b.n, static_cast<std::int16_t>(mode), NMAX_SIDE, IERR);
    };
    if (s == 1) {
        Work b;
        passive(1, col(erddru.WPB, 1), col(erddru.WPB, 1), col(boden.DELP, 1),
                std::tan(beta) * berme.X1(1) + aushub.ZAUS(1), b, IERR);
        envelope(b, 3 * g);
        Work c;
        if (IERR == 0)
            passive(1, col(erddru.WP, 1), col(erddru.WPC, 1), col(boden.DELP, 1),
                    aushub.ZAUS(1) - berme.DH(1), c, IERR);
        envelope(c, -3 * g);
    } else {
        // Layer at the excavation level; a berm steeper than half its friction angle is taken at that
        // angle with a wall friction reduced to match.
        int jb = boden.IANZS(2);
        // A level on a layer boundary counts to the lower layer: with the table top at 0,
        // thicknesses 2 and 3 and ZAUS = 2, the test 2 < 1.999 fails and layer 2 is taken. Below
        // all layers the last one stays.
        float t = layer_table_top(2);
        for (int j = 1; j <= boden.IANZS(2); ++j) {
            if (aushub.ZAUS(2) < t + boden.DZ(j, 2) - tol) {
                jb = j;
                break;
            }
            t += boden.DZ(j, 2);
        }
        // For PHI = 0.6 and beta = 0.4 the limit is 0.3, so a = 0.3. The friction is then 0 in
        // layer jb, and about +0.067 in a layer with PHI = 0.5.
        const bool steep = std::fabs(beta) > boden.PHI(jb, 2) / 2;
        const float a = steep ? std::copysign(boden.PHI(jb, 2) / 2, beta) : beta;
        plat::Arr<float, MAX_LAYERS> wf{}, zero{};
        if (steep)
            for (int j = 1; j <= boden.IANZS(2); ++j)
                wf(j) = -(2.0f / 3.0f) * (boden.PHI(j, 2) - 2 * std::fabs(a));
        // Must precede passive(), which reads WPB from the block.
        coefficients(2, erddru.KART, RVec(wf), a, IERR);
        Work b;
        if (IERR == 0)
            passive(2, col(erddru.WPB, 2), col(erddru.WPB, 2), RVec(wf),
                    (berme.X2(2) - berme.X1(2)) * std::tan(a) + aushub.ZAUS(2), b, IERR);
        envelope(b, -3 * g);
        // The steep berm gets a second diagram with its real angle and no wall friction, starting
        // DH above the excavation level.
        if (IERR == 0 && steep) {
            coefficients(2, erddru.KART, RVec(zero), beta, IERR);
            Work c;
            if (IERR == 0)
                passive(2, col(erddru.WPB, 2), col(erddru.WPB, 2), RVec(zero), aushub.ZAUS(2) - berme.DH(2),
                        c, IERR);
            envelope(c, -3 * g);
        }
    }
    if (IERR == 0) {
        const float zcut = s == 1 ? aushub.ZAUS(1) : aushub.ZAUS(2) - berme.DH(2);
        // Cut only where the diagram reaches across zcut; otherwise there is nothing above to
        // remove or nothing below to keep.
        if (nwi > 0 && zwi(1) < zcut - tol && zwi(nwi) > zcut + tol)
            Cut(zwi, ewi, nwi, zcut, 1, NMAX_SIDE, zwi, ewi, nwi, IERR);
    }
    // The coefficients of the side as they were.
    std::int16_t e = 0;
    // Also reached after an error in the slope steps, so a failure does not leave the replaced
    // coefficients behind.
    if (erddru.KWI == 2) {
        for (int i = 1; i <= MAX_LAYERS; ++i) {
            erddru.WP(i, s) = wp(i);
            erddru.WPB(i, s) = wpb(i);
            erddru.WPC(i, s) = wpc(i);
        }
    } else {
        coefficients(s, erddru.KWI, col(boden.DELP, s), beta, e);
    }
    // An error from the restore counts only if none came before it.
    if (IERR == 0)
        IERR = e;
    finish();
}

// Ewider puts the soil resistance into the block, Edwlas follows for the loads of the side, and
// the load diagrams are then added to the soil diagram. Without loads the soil diagram is already
// the result.
void Ewikl(std::int16_t s, std::int16_t &IERR) {
    IERR = 0;
    auto reported = [](std::int16_t code) { return code > 1700 ? std::int16_t{1} : code; };
    // With the selector of the side at 2, Bodini is skipped and the coefficients already in the
    // block are used.
    if ((s == 1 && erddru.KART != 2) || (s == 2 && erddru.KWI != 2)) {
        Bodini(s, IERR);
        if (IERR != 0) {
            IERR = reported(IERR);
            return;
        }
    }
    Ewider(s, IERR);
    if (IERR != 0)
        return;
    // Loads are numbered with side 1 first: IANZLE = 1, IANZLS(1) = 2 and IANZL = 4 give loads 1
    // to 3 to side 1 and load 4 to side 2.
    const int first = s == 1 ? 1 : lasten.IANZLE + lasten.IANZLS(1) + 1;
    const int last = s == 1 ? lasten.IANZLE + lasten.IANZLS(1) : lasten.IANZL;
    if (last < first)
        return;
    Edwlas(s, 2, IERR);
    if (IERR != 0 || lasten.IANZL < 1)
        return;
    RVec zwi = col(erddru.ZWI, s), ewi = col(erddru.EWI, s);
    // The sum grows in local arrays, so an error while adding leaves the soil diagram in the
    // block.
    plat::Arr<float, NMAX_SIDE> z{}, e{};
    std::int16_t n = 0;
    Polini(RVec(z), RVec(e), n);
    if (erddru.NWI(s) > 0)
        combine(RVec(z), RVec(e), n, zwi, ewi, erddru.NWI(s), 2, NMAX_SIDE, IERR);
    for (int j = first; j <= last && IERR == 0; ++j)
        if (erddru.KLDONE(j) == 1 && erddru.NLA(j) > 0)
            combine(RVec(z), RVec(e), n, col(erddru.ZLA, j), col(erddru.ELA, j), erddru.NLA(j), 2, NMAX_SIDE,
                    IERR);
    if (IERR != 0) {
        IERR = reported(IERR);
        return;
    }
    copy_diagram(RVec(z), RVec(e), n, zwi, ewi, erddru.NWI(s));
}

} // namespace tovu
