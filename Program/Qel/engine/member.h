// The member model: section points, breakpoint tables, section values along a member, stiffness
// tables, the load shapes of the member load tables and the end springs (sorsni.cpp, qsbtyp.cpp,
// rststf.cpp, felsum.cpp, inpech.cpp).
#pragma once

#include "Program/Qel/engine/engine.h"

namespace miravo {

// Inserts the abscissa xn into the ascending list x(1..n) unless a point lies within the merge
// tolerance TOLSRT; flags, when given, move with their points. A full list (60 points) stays as it is;
// the callers stop there.
void sorsni(Engine &e, Arr<double, 60> &x, int &n, double xn, Arr<int, 60> *flags = nullptr);
// Adds a section point to span i while it has fewer than 60 (the section-point list XS of cntel).
void sorsni_xs(Engine &e, int span, double xn);
// Breakpoint table of a member into cqabsz: typ is the shape code 1..9 of the span (constant, haunch
// or step at either end), l the length, q1, q2, q3 the section numbers (main, left, right), la and lb
// the left and right part lengths; n returns the number of breakpoints.
void qsbtyp(Engine &e, int typ, double l, int q1, int q2, int q3, double la, double lb, int &n);
// Height h at abscissa x from the breakpoint table of n points; ho and hu the heights left and right
// of a breakpoint at x (equal inside a stretch).
void dikipl(const Cqabsz &cqabsz, const Cquer &cquer, double x, int n, double &h, double &ho, double &hu);
// Section values at abscissa x of a member (breakpoint table of n points): width b capped by the
// member's co-acting widths, height h, web b0, flange d, section kind typ and the edge distances hso,
// hsu. At a step the smaller section counts; a section the table does not know is a fatal -5015.
void liqpol(Engine &e, int member, int n, double x, double &b, double &h, double &b0, double &d, int &typ,
            double &hso, double &hsu);
// The same with the bottom flange of a double-T section: width bu and thickness du (0 for a
// symmetric one and every other kind).
void liqpol(Engine &e, int member, int n, double x, double &b, double &h, double &b0, double &d, int &typ,
            double &hso, double &hsu, double &bu, double &du);
// As liqpol without the co-acting cap; dh_left and dh_right return the height slopes on either side.
void lipoqu(Engine &e, int n, double x, double &b, double &h, double &b0, double &d, double &dh_left,
            double &dh_right, int &typ, double &hso, double &hsu);
// Stiffness table of member k into cqabsz: flexibility 1/(E J) per breakpoint from the three moments
// of inertia j1..j3 and the shear areas 0.85 A into as; l, la, lb as in qsbtyp; n the point count.
void rststf(Engine &e, double l, double j1, double j2, double j3, double la, double lb, double a1, double a2,
            double a3, Arr<double, 6> &as, double emod, int &n, int k);
// Adds the piecewise-linear function (x2, y2) to (x1, y1) over the union of their abscissae; both
// must span the same range (else fatal -4509), and more than 60 points is fatal -4505.
void felsum(Engine &e, Arr<double, 60> &y1, const Arr<double, 60> &y2, Arr<double, 60> &x1,
            const Arr<double, 60> &x2, int &n1, int n2);
// Load shapes into a one-column table over the member length l: uniform q (lastgl), triangle rising to
// q at a (lastdr), trapezoid from a to b (lasttr), linear qa..qb on the stretch a..c (lastab), a single
// value v at a (lastek).
void lastgl(double l, double q, Tab &t);
void lastdr(double l, double a, double q, Tab &t);
void lasttr(Engine &e, double l, double a, double b, double q, Tab &t);
void lastab(double l, double a, double c, double qa, double qb, Tab &t);
void lastek(Engine &e, double a, double v, Tab &t);
// Empties a table: the two points (0, 0) and (l, 0).
void tab_reset(Tab &t, double l);
// End springs from the degrees of fixity, and the section points of every span from its loads, haunch
// ends and openings.
void inpech(Engine &e);

} // namespace miravo
