// Two values of the records 510 read as curves over the beam, for the design listing and the design
// pictures.
#pragma once

#include "Program/Qel/output/results.h"
#include "Program/Qel/output/ruvcom.h"

#include "platform/runtime/arr.h"

namespace qel {

using CurveReals = plat::Arr<float, kCurveRoom>;
using CurveFlags = plat::Arr<int, kCurveRoom>;

// The two curves of the records 510: the design moments (C1 BM-MAX, C2 BM-MIN) or the steel (C1 AS-U,
// C2 AS-O).
enum class CurvePair { design_moments, steel };

// Reads the group of records 510 from where `reader` stands: np points with abscissa X and the
// values C1, C2 of `pair` (the larger design moment is never below the smaller), at most d <= 600 of
// them; F1, F2 are the label flags (-1 no label,
// 0 centred, 1 ending at the point, 2 beginning after it). q are the span lengths as read from the
// result file, 0 after the last span. Returned as the reading leaves them for the last span: i1max,
// v1max the largest C1; i2ext, v2ext the extreme of C2 (largest for the moments, smallest for the steel);
// iS, vS the support-zone extreme of C2; b the span reached. mode 1 pictures, 0 listing. A group
// without records leaves np and the arrays as they were.
void fanco(GroupReader &reader, const plat::Arr<float, 12> &q, int &np, CurvePair pair, int &i1max,
           int &i2ext, float &v1max, float &v2ext, int &iS, float &vS, int &b, CurveReals &X, int d,
           CurveReals &C2, CurveReals &C1, CurveFlags &F2, CurveFlags &F1, int mode);

} // namespace qel
