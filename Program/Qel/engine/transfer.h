// Transfer matrices, load vectors and the member load tables of the transfer analysis (uebmat.cpp,
// rststf.cpp, lasvek.cpp, zvekta.cpp, fldzpm.cpp).
#pragma once

#include "Program/Qel/engine/engine.h"

namespace miravo {

// Transfer coefficients UKOEF of every member (cumat).
void uebmat(Engine &e);
// The four transfer coefficients c of one member from its table of n points: abscissae x,
// flexibilities f (linear between points), shear areas s, modulus emod.
void transf(Engine &e, int n, const Arr<double, 6> &x, const Arr<double, 6> &f, const Arr<double, 6> &s,
            double emod, Vec4 &c);
// The stiffness table of member i (abscissae, flexibilities, shear areas); a section with zero moment
// of inertia (or zero area with shear deformation on) is a fatal -1176.
void transfer_table(Engine &e, int i, int &n, Arr<double, 6> &x, Arr<double, 6> &f, Arr<double, 6> &s);
// Load vectors LVEK of every member for every load case (clvec).
void lasvek(Engine &e);
// The six load tables of member i for one load part: sel 0 permanent, > 0 permanent plus live, < 0 live.
void belstb(Engine &e, int sel, int i, MemberLoads &t);
// Load vector z at xe of a member from its stiffness table (ns points sx, flexibilities sf, shear
// areas as) and its load tables t.
void ueblvk(Engine &e, int ns, const Arr<double, 6> &sx, const Arr<double, 6> &sf, const Arr<double, 6> &as,
            MemberLoads &t, double xe, Vec4 &z);
// Adds the load vector of one stretch xa..xb with linear flexibility fa..fb, load qa..qb,
// temperature ta..tb and shear area sa..sb to z.
void tralvk(Engine &e, double xa, double xb, double fa, double fb, double qa, double qb, double ta, double tb,
            double sa, double sb, Vec4 &z);
// State vectors za, ze at the ends of member i (length l) for one load case: lk the case, lv its load
// vector, c the transfer coefficients, x the case's unknowns, cf the translational spring of the
// member's left support. The load vector enters only for case 1 and the member's own live case.
void zvekta(const Caufl &caufl, int i, double l, int lk, const Vec4 &lv, const Vec4 &c,
            const Arr<double, 13> &x, Vec4 &za, Vec4 &ze, double cf);
// Carries moment and shear over the stretch xa..xb under the linear load qa..qb: ma, qqa at xa give
// mb, qqb at xb.
void trflod(double xa, double xb, double qa, double qb, double ma, double qqa, double &mb, double &qqb);
// v := A v for the packed upper transfer matrix a of order n.
void matmul(int n, const Arr<double, 10> &a, Vec4 &v);
// Makes x1 and x2 breakpoints of a piecewise-linear table (fldzpm) or of a point table (fldzwi):
// points within 0.001 are moved onto them, else they are inserted.
void fldzpm(Tab &t, double x1, double x2);
void fldzwi(Tab &t, double x1, double x2);

} // namespace miravo
