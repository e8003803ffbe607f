// Earth-pressure coefficients of every soil layer of one side of the wall, from the friction and
// wall-friction angles, the ground slope and the switches of the method, for the pressure diagrams.
#include "incl/berme.h"
#include "incl/boden.h"
#include "incl/erddr1.h"
#include "tovu/earthpressure/coefficients.h"

#include <algorithm>
#include <cmath>

namespace tovu {

// Turns the soil angles of each layer on one side of the wall into active, at-rest and passive
// coefficients. Bodini picks the method, stores the slip-plane angles and passes the side's
// columns to Ebeiw, which writes its results straight into them. Within a layer the order matters:
// the active values come first, the at-rest blend then overwrites them, and the passive part
// stands apart. An undefined coefficient ends the loop with an error code, so the failing layer
// may be left partly written.
void Ebeiw(std::int16_t ke, std::int16_t kmeth, float f, std::int16_t n, RVec phi, RVec dela, RVec delp,
           float beta, RVec wa, RVec wab, RVec wac, RVec wa0, RVec wp, RVec wpb, RVec wpc,
           std::int16_t &ierr) {
    const float pi = 4.0f * std::atan(1.0f);
    ierr = 0;
    for (int i = 1; i <= n; ++i) {
        const float da = dela(i), dp = delp(i), ph = phi(i);
        // A slope steeper than the friction angle is taken at that angle.
        const float b = std::fabs(beta) > std::fabs(ph) ? std::copysign(std::fabs(ph), beta) : beta;
        const float k0 = 1.0f - std::sin(ph);
        float k0b = k0;

        // Active side.
        if (kmeth == 0 || kmeth == 1) {
            wa(i) = Rbkrey(1, 0.0f, ph, da, 0.0f, 1);
            wab(i) = Rbkrey(1, 0.0f, ph, da, b, 1);
            // Tested before wa serves as a divisor below; -1 marks an undefined coefficient.
            if (wa(i) < 0.0f || wab(i) < 0.0f) {
                ierr = 1701;
                return;
            }
        }
        if (kmeth == 0) {
            // The slope raises the at-rest value in the same ratio as the active one: k0 0.5, wab
            // 0.4 and wa 0.3 give 0.667.
            k0b = k0 * wab(i) / wa(i);
            wa0(i) = f * k0;
            wac(i) = wa(i);
        } else if (kmeth == 1) {
            const float kc = Coohde(2, 0.0f, ph, da, b, 1);
            if (kc < 0.0f) {
                ierr = 1702;
                return;
            }
            // Stored so that 2 sqrt(wac) returns kc: 1.2 becomes 0.36, and 2 * 0.6 is 1.2 again.
            wac(i) = kc * kc / 4.0f;
            // Linear from k0 on level ground to cos(ph) at b = ph; 30 degrees with a slope of 15
            // gives 0.683. As |b| never exceeds |ph|, the test also keeps a zero friction angle
            // out of the division.
            if (std::fabs(b) > 0.0001f)
                k0b = k0 + (std::cos(ph) - k0) * b / ph;
            wa0(i) = f * k0;
            if (Iekglf(0.0f, ph, da, b, 1) != 0) {
                // Plane slip surface not admissible: the curved surface gives the larger, governing
                // active pressure.
                const float ca = Caquot(1, 0.0f, ph, da, 0.0f, 1);
                const float cab = Caquot(1, 0.0f, ph, da, b, 1);
                // Must precede the maxima, which would hide a -1 behind the valid plane value.
                if (ca < 0.0f || cab < 0.0f) {
                    ierr = 1703;
                    return;
                }
                wa(i) = std::max(wa(i), ca);
                wab(i) = std::max(wab(i), cab);
            }
        }

        // Increased active pressure and at-rest pressure.
        if (kmeth == 0 || kmeth == 1) {
            if (ke == 2) {
                wa(i) = (1.0f - f) * wa(i) + f * k0;
                wab(i) = (1.0f - f) * wab(i) + f * k0b;
                // Squared because the pressure uses the root: f = 0.25 leaves 0.5625 of wac, thus
                // 0.75 of the cohesion effect.
                wac(i) = (1.0f - f) * (1.0f - f) * wac(i);
            } else if (ke == 3) {
                wa(i) = k0;
                wab(i) = k0b;
                wac(i) = 0.0f;
            }
        }

        // Passive side.
        if (kmeth == 0) {
            // The small allowance makes a layer of exactly 30 degrees count as curved despite
            // rounding.
            const bool curved = ph > 30.0f * pi / 180.0f - 0.001f;
            wp(i) = Rbkrey(1, 0.0f, ph, dp, 0.0f, -1);
            wpb(i) = Rbkrey(1, 0.0f, ph, dp, b, -1);
            if (wp(i) < 0.0f || wpb(i) < 0.0f) {
                ierr = 1701;
                return;
            }
            wpc(i) = wp(i);
            if (curved) {
                wp(i) = std::min(wp(i), Caquot(1, 0.0f, ph, -ph, 0.0f, -1));
                wpb(i) = std::min(wpb(i), Caquot(1, 0.0f, ph, -ph, b, -1));
                // Here the test can follow the minimum, since a -1 always wins it; friction angles
                // above the table's 45 degrees end this way.
                if (wp(i) < 0.0f || wpb(i) < 0.0f) {
                    ierr = 1703;
                    return;
                }
                // Taken again because the curved surface may have lowered wp.
                wpc(i) = wp(i);
            }
        } else if (kmeth == 1) {
            if (Iekglf(0.0f, ph, dp, b, -1) == 0) {
                wp(i) = Rbkrey(1, 0.0f, ph, dp, 0.0f, -1);
                wpb(i) = Rbkrey(1, 0.0f, ph, dp, b, -1);
                if (wp(i) < 0.0f || wpb(i) < 0.0f) {
                    ierr = 1701;
                    return;
                }
                const float kc = Coohde(2, 0.0f, ph, dp, b, -1);
                if (kc < 0.0f) {
                    ierr = 1702;
                    return;
                }
                wpc(i) = kc * kc / 4.0f;
            } else {
                wp(i) = Caquot(1, 0.0f, ph, dp, 0.0f, -1);
                wpb(i) = Caquot(1, 0.0f, ph, dp, b, -1);
                if (wp(i) < 0.0f || wpb(i) < 0.0f) {
                    ierr = 1703;
                    return;
                }
                if (std::fabs(b) <= 0.0001f) {
                    // On level ground the smaller of table value and closed approximation governs,
                    // and a -1 from the latter passes through to the test.
                    wp(i) = std::min(wp(i), Rbstrk(1, ph, dp));
                    if (wp(i) < 0.0f) {
                        ierr = 1704;
                        return;
                    }
                    wpb(i) = wp(i);
                }
                // Costrk is the factor Kc / 2 itself; stored squared like every cohesion term, so
                // that 2 sqrt(wpc) gives Kc (2 sqrt(Kp) for delta = 0).
                const float kc2 = Costrk(1, ph, dp);
                if (kc2 < 0.0f) {
                    ierr = 1705;
                    return;
                }
                wpc(i) = kc2 * kc2;
            }
        }
    }
}

// Side 2 has its own method switch, and values of 2 or more fall back to method 0. The slip-plane
// angles are filled for all layers first, so they are set even when Ebeiw stops with an error.
void Bodini(std::int16_t k, std::int16_t &ierr) {
    std::int16_t method = k == 2 ? erddru.KWI : erddru.KART;
    if (method >= 2)
        method = 0;
    for (int i = 1; i <= boden.IANZS(k); ++i) {
        boden.THETAA(i, k) = Gfwink(method, 0.0f, boden.PHI(i, k), boden.DELA(i, k), berme.BETA(k), 1);
        boden.THETAP(i, k) = Gfwink(method, 0.0f, boden.PHI(i, k), boden.DELP(i, k), berme.BETA(k), -1);
    }
    Ebeiw(erddru.KE, method, erddru.PROZ, boden.IANZS(k), col(boden.PHI, k), col(boden.DELA, k),
          col(boden.DELP, k), berme.BETA(k), col(erddru.WA, k), col(erddru.WAB, k), col(erddru.WAC, k),
          col(erddru.WA0, k), col(erddru.WP, k), col(erddru.WPB, k), col(erddru.WPC, k), ierr);
}

} // namespace tovu
