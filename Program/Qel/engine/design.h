// The bending design of the beam after DIN 1045: the stage driver and the DIN moment rules (bemsni.cpp),
// the design of a design point (biegbm.cpp), the section design by strain planes (biebem.cpp), the
// rectangle under moment and axial force (bemstb.cpp), the crack-width check (riss.cpp) and the design
// listing with its records and the design-point file "ZWISCH.TMP" (prsnbm.cpp, sntbem.cpp).
#pragma once

#include "Program/Qel/engine/engine.h"

#include <string>

namespace miravo {

// The crack-width record of a design point: R1 top bar diameter [mm], R2 top bar spacing [cm], R3 and R4
// the same for the bottom reinforcement.
using CrackRecord = Arr<int, 4>;
// One row of a point table (11 columns).
using PointRow = Arr<double, 11>;

// Fills the design hooks of the run with the design stages: bending design, shear design, deflection and
// web openings.
void install_design(Engine &e);

// The bending design stage: the design points of every member (snibem), then, in print mode above 0,
// the point tables of the output division points (snintl) and their design listing (sntbem).
void bemsni(Engine &e);
// Designs and lists the 14 design points of every member with the DIN rules at supports and in fields:
// rounding over the support width (marker 4), minimum face moment (1), minimum positive field moment
// (2), limited negative field moment (3). The scratch record k gets the reinforcement.
void snibem(Engine &e);
// Builds the point table of the output division points of every member (scratch record n + k) with
// the same rules; a positive support moment is set to the largest moment plus the rounding amount.
void snintl(Engine &e);
// The point table of member k at the points x(1..n) (flags: points of the equal division) in the member
// buffer: the permanent load and every arrangement, the limited negative field moment when neg_field,
// the minimum field moment (MXFMOM) and the minimum face moments (RNDMOM); row_l and row_r return the
// rows of the support faces face_l and face_r.
void point_forces(Engine &e, int k, const Arr<double, 60> &x, const Arr<int, 60> &flags, int n, double face_l,
                  double face_r, bool neg_field, int &row_l, int &row_r);
// Start values of the design moments of a row: column 5 from the largest moment (column 3), column
// 10 from the smallest (column 2).
void bmomix(int row, WTable &w);

// Designs design point `row` of member k for the design moment in column `col` (5 or 10): the section
// at the point's abscissa (n breakpoints), the effective depth by the moment's sign, the section design,
// the larger reinforcement back into columns 6 (top) and 7 (bottom), and, with the crack-width check
// on, the larger bar pair of that side into the crack-width record. A moment of 0 or of magnitude
// 100000 (an empty entry) and sections of kind 5 are not designed; a failed design is the fatal -5001.
void biegbm(Engine &e, int k, WTable &w, int row, int n, CrackRecord &riss, int col);
// One section design of a point for the moment m [kNm] at static height h with the compression steel at
// hs: the design section, the design moment ms (10 kNm, raised for a slab thinner than 0.07 m), the
// areas [cm²], the strain plane, x/h and z/h, and the failure flag of biebem. `head` is the format of
// the test-print line of the section ("(1X,'TYP B1 B2 D1 D2 H HS',I3,6F10.4)").
struct SectionDesign {
    Arr<double, 2> bb{}, dd{}, eps{};
    double area = 0, ms = 0, as1 = 0, as2 = 0, kx = 0, kz = 0;
    int fail = 0;
};
// A double-T section (typ 4) is designed under a hogging moment with its bottom flange bu × du when
// one is given (bu > 0), else as a symmetric section.
void design_section(Engine &e, const char *head, int typ, double b, double b0, double hh, double d, double m,
                    double h, double hs, SectionDesign &s, double bu = 0, double du = 0);
// Whether support j is rounded over its width in the design moments: never at a beam end, a free end
// or a support with a rotational spring.
bool rounded_support(const Engine &e, int j, bool beam_end);
// The design section of two stacked rectangles b(1) x d(1) on top of b(2) x d(2) from the section
// values (type 2 flange over web, 3 web over flange, 4 by the sign of m), and its area a.
void mbreit(int typ, double b, double b0, double h, double d, double m, Arr<double, 2> &bb,
            Arr<double, 2> &dd, double &a);
// The same for a section as entered: a double-T section (typ 4) with a bottom flange bu × du of its own
// (bu > 0) is compressed in that flange under a hogging moment.
void mbreit(int typ, double b, double b0, double h, double d, double bu, double du, double m,
            Arr<double, 2> &bb, Arr<double, 2> &dd, double &a);
// Section design by strain planes: the plane (EPS(1) concrete edge, EPS(2) tension steel, per mille)
// that carries ms (10 kNm) with the global factor 1.75 and a steel strain of 3 to 5 per mille; br =
// -betaR*100, bs = betaS*100 (10 kN/m²). Returns the areas as1, as2 [m²], kx = x/h, kz = z/h and fail 1
// when no plane is found in 21 steps or the compression steel lies in the tension zone. Warnings 6002 to
// 6004 go out as records 9000 without being counted as errors.
void biebem(Engine &e, Arr<double, 2> &b, Arr<double, 2> &d, double h, double hs, double br, double bs,
            double ms, double &as1, double &as2, Arr<double, 2> &eps, double &kx, double &kz, int &fail);
// The concrete compression zone of a strain plane (law: linear to 1.35 per mille, then constant): depth
// a of the resultant and x of the zone from the compressed edge [m], force dd and moment mi about the
// tension steel, both divided by 1.75 (dd and mi negative). The compressed edge follows from the sign
// of eps(2).
void drzomo(Engine &e, Arr<double, 2> &b, Arr<double, 2> &d, const Arr<double, 2> &eps, double h, double br,
            double &a, double &x, double &dd, double &mi);
// Relative comparison of two moments: 0 when | |a| - |b| | < t |a|, -1 when |a| >= |b|, else 1.
int vglwrt(double a, double b, double t);
// Rectangle b x h under moment m [kNm] and axial force nn [kN, tension positive], strengths in MN/m²,
// depths in m: kx, kz, the strains and the areas as1 (tension side), as2 [cm²]; fail 1 when the moment
// about the tension steel is not positive, 2 when no reinforcement results.
void Bemstb(double betar, double betas, double b, double h, double hs, double m, double nn, double &kx,
            double &kz, double &eps1, double &eps2, double &as1, double &as2, int &fail);
// Bemstb for a large eccentricity by the coefficient ranges of m (h, hs in cm, strengths /100, m and nn
// /10).
void Rstbem(double br, double bs, double b, double h, double hs, double m, double nn, double &kx, double &kz,
            double &eps1, double &eps2, double &as1, double &as2, int &fail);

// Crack-width check of both sides of a designed section: the largest bar diameter (mm, snapped to the
// table 6..36) and spacing (cm, at most 99) that keep the crack width within WCAL. A side whose crack
// moment is 0 keeps 1000 in its results; a result of 0 or below (steel stress too high) stays as it is.
void Riss(Engine &e, int istab, double absz, double fmeg, double h0, double e1, double e2, double f1,
          double ue1, double f1sm, double f1sn, double f1z, double f2, double ue2, double f2sm, double f2sn,
          double f2z, double f1hst, double f2hst, int &if1d, int &if2d, int &if1s, int &if2s);

// The listing text of a rule marker 0..4 (" ", "#", "*", "@", "$"), and of a crack value ("(I3)" when it
// is not 0, else "  -").
std::string marker_text(double marker);
std::string crack_text(int v);
// Lists design point `row` of member k and writes its record 500; flag 0 leaves out the reinforcement
// and the crack values (a support axis that is rounded elsewhere).
void prsnbm(Engine &e, int row, WTable &w, int k, CrackRecord &riss, int flag);
// Designs and lists the output division points of every member (scratch records n + k) and writes
// "ZWISCH.TMP", one line per section design.
void sntbem(Engine &e);
// Designs one division point (row of the point table, n breakpoints of member k) for its smallest and
// its largest design moment when flag is 1, writes its lines of "ZWISCH.TMP", lists it and writes
// record 510.
void stbmpr(Engine &e, const PointRow &row, int n, int flag, int k);

} // namespace miravo
