// The pressure diagrams of the stage's first sub-step, read from "ergebn.dat", and the pressure,
// deflection and force lines of the stage along the wall.
#include "tovu/listing/drawing.h"
#include "tovu/listing/echo_lines.h"

#include "Library/Msklib/shell/openan.h"
#include "incl/aushub.h"
#include "incl/berme.h"
#include "incl/gracom.h"
#include "incl/grube.h"
#include "incl/quekr.h"
#include "incl/quepr.h"
#include "incl/rech1.h"
#include "incl/tovucm.h"
#include "incl/tvdatei.h"
#include "korlib5w/graphics.h"
#include "korlib5w/windows.h"
#include "tovu/program/ergebn.h"

#include <algorithm>

namespace tovu {

namespace {

// The drawing's pens: colours 1 (caption), 2 (frame) and LINE of the graphics state.
struct Pens {
    std::int32_t caption, frame, line;
};

Pens pens(int line) {
    const auto &c = kor::gracom.colours;
    return {c(1), c(2), c(line)};
}

// Closes the plot with its two diagrams and opens the next one.
void next_plot() {
    kor::Graclo(0);
    Drlzei();
    Drlzei();
    Zzeil(25, 0);
    kor::gracom.plot_switch = kor::kRecording;
    kor::Grawin(kor::gracom.settings(1), 1);
}

} // namespace

void Pdruck() {
    kor::gracom.plot_switch = kor::kRecording;
    kor::Winclr(5, 0);
    constexpr std::string_view name = "ergebn.dat";
    const int unit = tovucm.KANAL(4);
    int status = 0;
    msk::Openan(unit, status, static_cast<int>(name.size()), name, 3, 2, 2, 0, tvdatei.IORDN, 0);
    ErgSection s;
    bool found = false;
    while (read_erg_section(unit, s) == 0 && s.code <= PressurePoint::kSection) {
        if (s.code == PressurePoint::kSection) {
            found = true;
            break;
        }
    }
    msk::Closan(unit, status);
    if (!found)
        return;
    DiagramLine z{}, e1{}, e2{}, e3{};
    const float limit = std::max(aushub.ZF, aushub.ZAUS(2) + rech.TT - berme.DH(2));
    int n = 0;
    bool third = false;
    for (const PressurePoint &p : s.pressures) {
        if (n == 200)
            break;
        ++n;
        z(n) = p.depth;
        e1(n) = p.earth;
        e3(n) = p.water;
        e2(n) = p.resistance;
        third = third || p.water != 0;
        if (p.depth > limit) {
            // the diagrams end at the wall's toe: the point beyond it (often the table's end at
            // depth 99, which is never drawn) becomes the point at the toe on the same line
            if (n > 1 && z(n) > z(n - 1) && limit > z(n - 1)) {
                const float t = (limit - z(n - 1)) / (z(n) - z(n - 1));
                for (DiagramLine *d : {&e1, &e2, &e3})
                    (*d)(n) = (*d)(n - 1) + t * ((*d)(n) - (*d)(n - 1));
                z(n) = limit;
            }
            break;
        }
    }
    const Pens p = pens(5);
    const std::string note = stage_note(kUnitPressure);
    Pdiagr(1, 1, n, RVec(z), RVec(e1), RVec(e1), 1, 814, 1103, p.caption, p.frame, p.line, note);
    Pdiagr(2, 1, n, RVec(z), RVec(e2), RVec(e2), -1, 814, 1104, p.caption, p.frame, p.line, note);
    if (third) {
        next_plot();
        Pdiagr(1, 1, n, RVec(z), RVec(e3), RVec(e3), 1, 814, 1271, p.caption, p.frame, p.line, note);
    }
}

void Pschni() {
    kor::Winclr(5, 0);
    // Forces per metre become forces per pile with the pile spacing of the wall.
    const float f = grube.KW == 1 ? quekr.BLB : grube.KW == 2 ? quepr.ABST : 1.0f;
    const Pens p = pens(6);
    const int n = std::clamp<int>(rech.NERG, 0, 200);
    DiagramLine z{}, v{};
    for (int j = 1; j <= n; ++j)
        z(j) = rech.ZERG(j);
    struct Diagram {
        std::int32_t caption;
        const plat::Arr<float, MAX_RESULT_POINTS> *values;
        float factor;
        std::int32_t mode, kinks;
        bool wanted;
        std::string_view unit;
    };
    const bool per_pile = f != 1.0f;
    const std::string_view force = per_pile ? kUnitForce : kUnitForcePerMetre;
    const std::array<Diagram, 6> diagrams = {{
        {1105, &rech.HDRUCU, 1, 1, 1, true, kUnitPressure},
        {1106, &rech.HDRUCN, 1, 1, 0, aushub.KC >= 1, kUnitPressure},
        {1107, &rech.RWW, 1, -1, 0, true, kUnitDeflection},
        {1108, &rech.RMO, f, -1, 0, true, per_pile ? kUnitMoment : kUnitMomentPerMetre},
        {1109, &rech.RQU, f, 1, 0, true, force},
        {1110, &rech.RNO, f, 1, 0, true, force},
    }};
    int side = 1;
    for (const Diagram &d : diagrams) {
        if (!d.wanted)
            continue;
        if (side == 3) {
            next_plot();
            side = 1;
        }
        for (int j = 1; j <= n; ++j)
            v(j) = (*d.values)(j)*d.factor;
        Pdiagr(side, d.kinks, n, RVec(z), RVec(v), RVec(v), d.mode, 814, d.caption, p.caption, p.frame,
               p.line, stage_note(d.unit));
        ++side;
    }
}

} // namespace tovu
