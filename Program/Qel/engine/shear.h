// The shear design of the beam after DIN 1045 (schubm.cpp, tauxdb.cpp, calsub.cpp, subbem.cpp,
// getqab.cpp): shear zones I to III per part of a member, the stirrups of every point of the shear table
// and the inclined bars of a part, with the records 540/541 and 550/551.
#pragma once

#include "Program/Qel/engine/engine.h"

namespace miravo {

// The shear design stage: the member loop once (records 540/550) and with the long listing a second
// time with the output points of the spans (541/551). Skipped in girder mode and when a span uses a
// section given by its values.
void schubm(Engine &e);
// Permissible shear stress [MN/m²] of zone 1..3 (slab > 0: slab zones 1 and 2) for the concrete
// strength betar, interpolated in the table of strengths 10.5 .. 30 (held within them).
double zultau(int slab, double betar, int zone);
// Classifies a part (0 left, 1 right; x0 the zero of the shear, nb the member's breakpoints) into its
// zone from the largest shear stress, fixes its minimum stirrups and lists it (calsub).
void subcal(Engine &e, int part, int nb, double x0, int span);
// Shear stress at a point: qalf = q + alfa m / h (haunch correction), tau = |qalf| / (b z) [MN/m²];
// tau2 the same from q2, zero when the correction turns its sign.
void qrdtau(double q, double h, double m, double alfa, double z, double b, double &qalf, double &tau,
            int span, double q2, double &tau2);
// Adds the segment sa..se of the design shear stress (taua..taue, web widths ba..be) above the stress
// that the minimum stirrups asmin (stress sigma) cover to the coverage integral t.
void sukrft(double l, double sa, double se, double taua, double taue, double ba, double be, double asmin,
            double sigma, double &t, int zone, double taumax);
// Largest shear stress of a part from Q-ORG (tauxdb, into TAUMAX) or from Q (Tauxrd, into TAUMRD), with
// the largest height d and web width b met.
void tauxdb(Engine &e, int part, double x0, double &d, double &b, int span);
void Tauxrd(Engine &e, int part, double x0, double &d, double &b, int span);
// The lever arm [m] at a shear-table row of static height h for the moment m: from its bending design,
// or without a moment 0.85 h for a rectangle and h - D/2 for a T-section. A failed design is -5001.
double shear_lever_arm(Engine &e, const ShearRow &r, double h, double m);
// Walks the rows of a part: design shear stress and stirrups per row (erffes), the inclined bars from
// the coverage integral, the listing and the records 540/541 and 550/551.
void calsub(Engine &e, int part, int nb, double x0, int zone, double sigma, double factor, int span);
// The design shear stress tau and the stirrups aserf of one row by the zone rules; lists the row and
// writes its record unless it repeats the previous row.
void erffes(Engine &e, double x, double qorg, double q, double qalf, double tau0, double tauq, int zone,
            double factor, double bw, double sigma, double x0, double m, double &tau, double &aserf, int part,
            int span, double z, double h);
// The member loop of the shear design: for every span one or two parts, each with its shear table.
void subbem(Engine &e);
// Reduces the shear of single loads within a = 2h of the part's support (loads over the support are
// taken off both shears).
void qredan(Engine &e, int part, double a, int span);
// Zero of the shear between xa and xb under the load running linearly from pa to pb; with no load there
// the shear is constant and its zero lies at the end where it vanishes.
void qnuldu(Engine &e, double xa, double xb, double qa, double qb, double pa, double pb, double &x0,
            int span);
// Adds the span's division points and additional section points to the output point list (at most 60).
void subntl(Engine &e, int span, Arr<double, 60> &x, int &count, double l);
// The breakpoint table of a member with the section values at its breakpoints and its haunch slopes
// (cmatr); nb returns the number of breakpoints.
void getqab(Engine &e, int span, int &nb);
// The section values of the nb breakpoints from the cross-section table.
void putbdi(Engine &e, int nb);

} // namespace miravo
