// The web openings (oefbem.cpp): section forces and bending design at the edges and the middle of every
// opening, the chords above and below it with their stirrups (subcax.cpp) and the hanging reinforcement.
#pragma once

#include "Program/Qel/engine/engine.h"

namespace miravo {

// Designs every web opening: records 546, 5461 to 5463 and 547 and the opening table of the listing.
void oefbem(Engine &e);
// Stirrups asbueg [cm²/m] of one chord (width b, depth d, static height hs) for its shear q, axial
// force nn (tension positive) and frame moment m; kind -1 compression ("D"), 0 bending ("B"), +1
// tension ("Z"); returns the governing stress tau and the shear zone. Exceedances are warnings.
void subcax(Engine &e, int span, double q, double nn, double m, double b, double d, double hs, double &asbueg,
            const char *name, double &tau, int &zone, int kind);

} // namespace miravo
