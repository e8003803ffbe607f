// The special points of the beam that the design listings and the shear picture mark, and the
// design range of each span, read from the run's results by the group rule.
#pragma once

#include "platform/runtime/arr.h"

namespace qel {

inline constexpr int kSpecialPoints = 600; // room of the special-point list (the listings' NMAX)

using PointReals = plat::Arr<float, kSpecialPoints>;
using PointInts = plat::Arr<int, kSpecialPoints>;
// SEG(1..4, span): start of the design range, end of the zone of twice the largest height from the
// left support, end of the design range, start of that zone at the right support [m].
using SpanRanges = plat::Arr2<float, 4, 12>;

// Builds the special-point list P, KIND, SPAN (N entries, at most NMAX <= 600) and the ranges SEG
// from the run's records 500 (kinds 0 support axis, 1 face, 2 h/2 section, 4 field maximum); with
// extension 1 also the haunch ends (10), point loads (11), moments (12) and the points of the
// largest top and bottom reinforcement of each span (20, from the records 510). The load count of
// m05 is unpacked while it works and packed again before it returns.
void Abexku(PointReals &P, int NMAX, int &N, PointInts &KIND, PointInts &SPAN, SpanRanges &SEG,
            int extension);

// 1 when abscissa x of span S is a special point under the rule of the bending table (mode 0; K is
// the record's own span, whose faces count) or of the shear table (any other mode), else 0.
// widths are the support widths [cm] from support 1.
int Abexpt(int mode, float x, int S, const PointReals &P, int N, const PointInts &KIND, const PointInts &SPAN,
           const SpanRanges &SEG, const plat::Arr<float, 13> &widths, int K);

} // namespace qel
