// The segment table of one element as the element routines share it: the class of a row, the
// choice of the row at a depth, and the piecewise integration of an element between breakpoints.
#pragma once

#include "tovu/statics/statics.h"

namespace tovu {

// Class of a row: its kind rounded, divided by 100 (2 subgrade, 3 load).
int row_class(float kind);

// Whether row r contains depth z at local coordinate x; at a boundary the step ending there takes
// the upper row and the next step the lower one (decided by the interval end XEND of the element block).
bool row_contains(SegTable &tab, int r, float z, float x);

// Integrates the N-component state of the element in the element block from 0 to its length,
// interval by interval between the table's breakpoints (Betau), reusing the step H. STATUS 1 when
// any interval missed its accuracy.
void integrate_element(DVec y, DVec yp, std::int16_t n, Derivs f, SegTable &tab, std::int16_t ntab, float h,
                       float relerr, float abserr, std::int16_t &status);

} // namespace tovu
