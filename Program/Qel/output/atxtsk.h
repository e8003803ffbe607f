// The first part of the result listing: section forces, field moments, values at the faces and at
// h/2, support reactions with the equilibrium check, column moments, zero points of the moments, the
// references to the moment and shear pictures, and the deep-beam note of a beam without design.
#pragma once

#include "platform/runtime/text.h"

namespace qel {

inline constexpr int kForcesListed = 0;     // the tables are written, the reactions hold
inline constexpr int kForcesUnbalanced = 1; // loads and reactions differ: the error is listed
inline constexpr int kForcesIncomplete = 2; // the results stop short: listed as such

// Writes the tables on the listing channel; the print-file name gives the pictures' prefix. The
// load count of m05 comes packed and goes back packed. The support values land in ruvcom and, for
// the load transfer, in lwcom. Returns one of the kForces codes; on kForcesUnbalanced the two
// totals and the error text are listed, and the reactions must go nowhere.
int Atxtsk(int &unit, const plat::Text<14> &print_file);

} // namespace qel
