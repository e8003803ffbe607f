// Internal forces of the arrangements: field extremes and zero points, the decisive sections of every
// member, the output points, the support-force listing, and the clamped-span moment rules (nlmxmf.cpp,
// snistb.cpp, trexsn.cpp, dn1542.cpp).
#pragma once

#include "Program/Qel/engine/engine.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace miravo {

// An envelope starts beyond every value an arrangement can give, so that its first arrangement sets
// it: a fixed start such as ±10 000 would stay where every arrangement lies beyond it.
inline constexpr double kEnvelopeStart = std::numeric_limits<double>::infinity();
// The decisive-section table marks a moment that no arrangement gave with ±kEmptyMoment; the design
// skips such an entry.
inline constexpr double kEmptyMoment = 100000.0;
inline bool empty_moment(double m) {
    return std::fabs(m) == kEmptyMoment;
}
// The lower and the upper envelope value of a decisive section after a new value v: an empty mark
// is no value yet.
inline double envelope_min(double stored, double v) {
    return empty_moment(stored) ? v : std::min(stored, v);
}
inline double envelope_max(double stored, double v) {
    return empty_moment(stored) ? v : std::max(stored, v);
}

// Field extremes and the zero points of the moment envelopes of every span (cxwer), each span cut
// into NUNTER parts.
void nlmxmf(Engine &e);
// The decisive sections of every member (faces, shear points, field extremes) into the member buffer
// rows 1..14, one scratch record per member.
void snistb(Engine &e);
// One arrangement along one span into the member buffer: code 0 the permanent case, 1..6 the
// arrangements of ENDSNI; x(1..n) the section points, t the member's load tables.
void clcsni(Engine &e, int code, int span, const Arr<double, 6> &x, int n, const MemberLoads &t);
// The listing of the zero points and the support forces, and the result records 520 and 530.
void nulalg(Engine &e);
// The output points of a span (its division, the faces, the section points) with their flags; face_l
// and face_r return the face abscissae.
void ntlsni(Engine &e, int span, Arr<double, 60> &x, Arr<int, 60> &flags, int &count, double &face_l,
            double &face_r);
// Moments and shears at the points x(1..n) of a span into the point table: code 0 permanent, 1..6 an
// arrangement, 100 and more the clamped-span start state; row_l and row_r return the rows of the faces.
void trexsn(Engine &e, int span, int code, const Arr<double, 60> &x, const Arr<int, 60> &flags, int n,
            const MemberLoads &t, double face_l, double face_r, int &row_l, int &row_r);
// Enters one point (x, moment m, shear q) of arrangement code into row `row` of the point table,
// keeping the envelope columns of the row.
void sorbuf(Engine &e, int row, double x, double m, double q, const Arr<int, 60> &flags, int code);
// The rounding moments of interior support j from its width b (R b / 8): dm1, dm2 from the shears of
// arrangements 1 and 2 either side, dm3 from the permanent support force.
void strund(Engine &e, int j, double &dm1, double &dm2, double &dm3);
// The greatest field moment along a member part from m0, q0 at x(1) over the points x(1..count).
void fmomax(Engine &e, double m0, double q0, const Arr<double, 60> &x, int count, const MemberLoads &t,
            double &xmax, double &mmax);

// The clamped-span rules. bc = (left, right) end conditions, 1 hinged, 3 clamped; ok 1 when the rule
// applies to the span.
// RNDMOM: the clamped clear-span moments ml, mr at the faces, from the decisive-section layout.
void dn1542(Engine &e, int span, double &ml, double &mr, double emod, const WTable &wbuf);
// RNDMOM on the point table: dmsrn1 finds the end conditions, dmsrn2 the face moments.
void dmsrn1(Engine &e, int span, int bc[2], int &ok);
void dmsrn2(Engine &e, int span, const int bc[2], const MemberLoads &t, double face_l, double face_r,
            int row_l, int row_r, double &ml, double &mr);
// MXFMOM: the field moment mmax (at xmax) of the span with clamped ends; dpsfm1, dpsmf2 the same for
// the point table.
void dn1543(Engine &e, int span, double &mmax, double &xmax);
void dpsfm1(Engine &e, int span, int bc[2], int &ok);
void dpsmf2(Engine &e, int span, const int bc[2], int &ok);
// NEGMIND: the least negative field moment mmin (0.3 of the arrangements' share for a beam, 0.5 for a
// slab); dingmf applies it to a point table, kind 0 beam, 1 slab.
void dn1544(Engine &e, int span, double &mmin, const WTable &wbuf);
void dingmf(Engine &e, WTable &table, int kind);

} // namespace miravo
