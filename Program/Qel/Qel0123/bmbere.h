// Cross-section values of the continuous beam: effective flange widths of a span and the moment of
// inertia of a cross-section.
#pragma once

namespace qel {

// Effective flange widths bmO, bmU of span i from the flange projections of its cross-section; the
// given flange widths of that cross-section are cleared.
void Bmbere(int &i);

// Reduced width of one flange side: projection b, thickness ratio x, relative projection y.
float Bmfakt(float &x, float &y, float &b);

// Moment of inertia of cross-section k, with the given flange widths or the effective widths of
// span i, in 10⁴ cm⁴.
void Tmbere(int &k, int &i);

} // namespace qel
