// The load cases and their transfer solution, and the walk along a member with its zero points and
// extremes (ueverf.cpp, uebmgr.cpp).
#pragma once

#include "Program/Qel/engine/engine.h"

namespace miravo {

// Builds the load cases (1 permanent, j + 1 the live load of span j) and solves every one into XUNB.
void ueprep(Engine &e);
// Solves one load case by chain elimination over n members: ke the end kinds (left, right), c the
// transfer coefficients, df the rotational springs, lv the load vectors, ls the load switch of the
// case, cf the translational springs; x returns the n + 1 unknowns. A zero pivot or determinant is
// the fatal kErrUnstable.
void ueverf(Engine &e, int n, const int ke[2], const Arr2<double, 4, 12> &c, const Arr<double, 13> &df,
            const Arr2<double, 4, 12> &lv, double ls, Arr<double, 13> &x, const Arr<double, 13> &cf);
// Walks member i under arrangement r (1..6) from its ENDSNI start values over the section points
// sx(1..ns) and the load tables t. iext > 0 searches the field maximum, iext < 0 the minimum, 0 none;
// nz > 0 searches the moment zero points (the working values of cxwer).
void uebmgr(Engine &e, int iext, int nz, int i, int r, const Arr<double, 60> &sx, int ns,
            const MemberLoads &t);
// The zero of the moment between xa and xb (ma, mb) on a member of length l: a rising moment gives a
// distance from the left end, a falling one from the right end; code (the arrangement) chooses the
// pair z1/z2 or z3/z4 it updates.
void mnull(int code, double ma, double mb, double xa, double xb, double l, double &z1, double &z2, double &z3,
           double &z4);
// Where the shear qa..qb between xa and xb changes sign under the load pa..pb: xe and the moment me
// there (xe = -1000 when there is none).
void qnull(Engine &e, double qa, double qb, double xa, double xb, double pa, double pb, double &xe, double ma,
           double mb, double &me);
// qnull, then keeps the extreme: mode < 0 the minimum (mmin, xmin), else the maximum (mmax, xmax).
void mimamf(Engine &e, double qa, double qb, double xa, double xb, double pa, double pb, double &xe,
            double ma, double mb, double &me, int mode, double &xmax, double &xmin, double &mmax,
            double &mmin);

} // namespace miravo
