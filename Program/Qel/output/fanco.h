// Two value columns of the records 510 read as curves over the beam, for the design listing and the
// design pictures.
#pragma once

#include "Program/Qel/output/results.h"
#include "Program/Qel/output/ruvcom.h"

#include "platform/runtime/arr.h"

namespace qel {

using CurveReals = plat::Arr<float, kCurveRoom>;
using CurveFlags = plat::Arr<int, kCurveRoom>;

// Reads the group of records 510 from where `reader` stands: np points with abscissa X and the
// values C1 = W(c1), C2 = W(c2) (columns 7 and 8, or 9 and 10; with 7 and 8 the larger design moment
// is never below the smaller), at most d <= 600 of them; F1, F2 are the label flags (-1 no label,
// 0 centred, 1 ending at the point, 2 beginning after it). q are the span lengths as read from the
// result file, 0 after the last span. Returned as the reading leaves them for the last span: i1max,
// v1max the largest C1; i2ext, v2ext the extreme of C2 (largest for c2 = 8, smallest for c2 = 10);
// iS, vS the support-zone extreme of C2; b the span reached. mode 1 pictures, 0 listing. A group
// without records leaves np and the arrays as they were.
void fanco(GroupReader &reader, const plat::Arr<float, 12> &q, int &np, int c1, int c2, int &i1max, int &i2ext,
           float &v1max, float &v2ext, int &iS, float &vS, int &b, CurveReals &X, int d, CurveReals &C2,
           CurveReals &C1, CurveFlags &F2, CurveFlags &F1, int mode);

} // namespace qel
