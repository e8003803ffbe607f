// The deflection under service load after DAfStb Heft 240 (dubieg.cpp) and its coefficient tables,
// the fitted formulas of the diagrams for T-beams (pbkp01.cpp) and rectangles (rekp01.cpp).
#pragma once

#include "Program/Qel/engine/engine.h"

namespace miravo {

// The deflection stage: runs durbie when the DURBIE block was given and every section has dimensions.
void dubieg(Engine &e);
// Per span: the largest elastic deflection under the live load on the span and on every second span
// from it (the arrangement that governs its deflection) and of the creeping load, state I and
// state II at t = 0 and t = infinity with creep and shrinkage, and the probable values interpolated by
// the cracking moment; one listing row and record 555 per span.
void durbie(Engine &e);
// Largest deflection fmax at xmax along member k from its start vector z0, over the abscissae
// x(1..n), then once more around the largest over steps dx / 5; a requested abscissa xreq (10000: none)
// ends the walk there.
void dubimx(Engine &e, int k, const Vec4 &z0, Arr<double, 60> &x, int &n, const MemberLoads &t, double &fmax,
            double &xmax, double xreq, double &dx, const Arr<double, 6> &as);
// Span factor of the shrinkage term: 0.5 for a cantilever, 0.125 for a single span, else 0.063.
double falfas(const Engine &e, int k);

// T-beams with the flange on top: steel parameter p = n FE / (B0 H 10000) or n FE / (B h 10000).
void pbkp01(double n, double hh, double b0, double fe, double &kap);
void pbkp02(double n, double b, double h, double fe, double &kap);
void pbkpk1(double n, double hh, double b0, double fe, double &kap);
void pbkpk2(double n, double b, double h, double fe, double &kap);
void pbkps1(double n, double hh, double b0, double fe, double &kap);
void pbkps2(double n, double b, double h, double fe, double &kap);
void pbrhom(double n, double b, double b0, double d, double hh, double fe, double &rhom);
void pbbibm(double d, double hh, double b, double b0, double &ct);
// Rectangles with tension steel fe and compression steel fes (ratio a = fes / fe within 0..1).
void rekp01(double n, double h, double hh, double b, double fe, double fes, double &kap);
void rekp02(double n, double h, double hh, double b, double fe, double fes, double &kap);
void rekpk1(double n, double h, double hh, double b, double fe, double fes, double &kap);
void rekpk2(double n, double h, double hh, double b, double hs, double fe, double fes, double &kap);
void rekps1(double n, double h, double hh, double b, double fe, double fes, double &kap);
void rekps2(double n, double h, double hh, double b, double hs, double fe, double fes, double &kap);
void rerhom(double n, double b, double hh, double fe, double fes, double &rhom);

} // namespace miravo
