// The stirrups of one chord beside a web opening: a chord mainly in bending by shear zones, a chord
// in tension for its full shear stress, a chord in compression from its principal tensile stress.
#include "Program/Qel/engine/mrverr.h"
#include "Program/Qel/engine/opening.h"
#include "Program/Qel/engine/shear.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace miravo {

// Turns the shear force into a nominal stress tau0, classes it against the limits from zultau, and
// fills asbueg, tau and zone by the rule that kind selects: 0, positive or negative. An exceeded
// limit leads to a message, not to a changed result. hs and b, and for a negative kind also d,
// must be nonzero because they are divisors.
void subcax(Engine &e, int span, double q, double nn, double m, double b, double d, double hs, double &asbueg,
            const char *name, double &tau, int &zone, int kind) {
    Trc(e, "subcax");
    const double br = e.cbems.betar;
    const double tau0 = q / (hs * b * 0.85) / 1000;
    const double t011 = zultau(0, br, 1), t02 = zultau(0, br, 2), t03 = zultau(0, br, 3);
    auto zone_of = [&](double t, double &factor) {
        factor = 1;
        if (t <= t011)
            return 1;
        if (t <= t02) {
            factor = 1 / t02;
            return 2;
        }
        return 3;
    };
    double factor = 1;
    zone = zone_of(tau0, factor);
    double sigma = e.cbems.betass / 1.75;
    // With betar below 17.5, a betass of 500 gives 285.7 and is cut to 240, while 420 gives 240
    // directly.
    if (sigma >= 284 && br < 17.5)
        sigma = 240;
    // one listing line, counted against the page
    auto counted = [&](const std::function<void()> &write) {
        // The page count drops by one per call, so write must put out exactly one line.
        int print_head = 0;
        Uebctl(e, e.ioprot.lines_left, 0, 1, 0, print_head);
        write();
        e.ioprot.lines_left -= 1;
    };
    // The format has to take the name first and the percentage second; the message on d has
    // another order and therefore calls counted itself.
    auto line = [&](std::string_view format, double percent) {
        counted([&] { listing_fmt(e, format, {name, percent}); });
    };
    if (kind == 0) {
        if (tau0 > t03) {
            mrverr(e, 50141);
            line("(11X,'UEBERSCHREITUNG DER ZUL. SCHUBSPANNUNG',' DES SCHUBBEREICHES 3 IM ',A,' UM',F5.1,' "
                 "%')",
                 (tau0 - t03) / t03 * 100);
        }
        const double fe = 0.4 * tau0 * b / sigma * 10000;
        // 0.625 * 0.4 = 0.25, so this floor is the area for a quarter of tau0, or buek of the span
        // if that is larger.
        const double amin = std::max(0.625 * fe, e.cbems.buek(span));
        if (e.cbems.nosubmin)
            factor = 1;
        if (e.cmrv.test_print)
            listing_fmt(e, "(/,1X,'SCHUBBEREICH FAKTOR FE ZULSIGMA',/,(1X,I3,5X,5F10.4,2I3))",
                        {zone, factor, fe, sigma, 0.0, tau0, e.cbems.nosubmin, 0});
        // The 0.0001 keeps a depth of exactly 0.30 from failing through rounding.
        if (zone == 3 && d < 0.30 - 0.0001) {
            mrverr(e, 50101);
            counted([&] {
                listing_fmt(e, "(11X,'D < ',F4.2,' IM SCHUBBEREICH III ',A,' UNZULAESSIG')", {0.30, name});
            });
        }
        if (zone == 1) {
            tau = 0.4 * tau0;
        } else if (zone == 2) {
            // Between the limits the stress is reduced to tau0²/t02, but not below 0.4 tau0: with
            // t02 = 1.8 and tau0 = 1.2 it is 0.8. At tau0 = t02 it reaches tau0, so it joins zone
            // 3 without a jump.
            tau = e.cbems.nosubmin ? tau0 : std::max(tau0 * tau0 * factor, 0.4 * tau0);
        } else {
            tau = tau0;
            if (tau0 > t03) {
                mrverr(e, 50111);
                line("(11X,'UEBERSCHREITUNG DER ZUL. SCHUBSPANNUNG SB3 ',A,' UM',F5.1,' %')",
                     (tau0 - t03) / t03 * 100);
            }
        }
        asbueg = std::max(tau * b / sigma * 10000, amin);
    } else if (kind > 0) {
        if (e.cmrv.test_print)
            listing_fmt(e, "(1X,'SUBCAX ',A,' KDEHN,SN,SM,B,D:',I3,2F10.3,2F7.3)", {name, kind, nn, m, b, d});
        if (tau0 > t02) {
            mrverr(e, 50142);
            line("(11X,'UEBERSCHREITUNG DER ZUL. SCHUBSPANNUNG',' DES SCHUBBEREICHES 2 IM ',A,' UM',F5.1,' "
                 "%')",
                 (tau0 - t02) / t02 * 100);
        }
        tau = tau0;
        asbueg = tau0 * b / sigma * 10000;
    } else {
        const double sx = std::fabs(m) / (b * d * d / 6) + nn / (b * d);
        const double t1 = 1.5 * q / (b * d);
        // A negative nn lowers sx and with it the tension: sx = -3000 and t1 = 2000 give -1500 +
        // 2500 = 1000 kN/m², hence tau = 1.0.
        const double szug = sx / 2 + std::sqrt(sx * sx / 4 + t1 * t1);
        const double sdru = 2.9 * tau0;
        if (e.cmrv.test_print)
            listing_fmt(
                e,
                "(1X,'SUBCAX ',A,' KDEHN,SN,SM,B,D:',I3,2F10.3,2F7.3,/,1X,'SX_1,TAU_1,SZUGI,SDRUII:',4F10.3)",
                {name, kind, nn, m, b, d, sx, t1, szug, sdru});
        // Replaces the zone found from tau0, since here the principal tension decides.
        zone = zone_of(szug / 1000, factor);
        tau = szug / 1000;
        // Strong compression drives szug towards zero; the quarter of tau0 then still sets a
        // minimum area.
        asbueg = std::max(tau * b / sigma * 10000, 0.25 * tau0 * b / sigma * 10000);
        if (sdru > 2 * t03) {
            mrverr(e, 50143);
            line("(11X,'HAUPTDRUCKSPG. IM ',A,' UEBERSCHREITET ZUL.',' SCHUBSPANNUNG UM',F5.1,' %')",
                 (sdru - 2 * t03) / (2 * t03) * 100);
        }
    }
    Trcret(e);
}

} // namespace miravo
