// The load arrangements of the live load, the superposition into ENDSNI, the extreme support forces
// and spring moments (suppos.cpp), and the moment redistribution (mumlag.cpp).
#pragma once

#include "Program/Qel/engine/engine.h"

namespace miravo {

// The spans whose live load makes the support moments at both ends of member k extreme (umax) and
// opposite (umin); count the length of the lists.
void supomf(Engine &e, int k, Arr<int, 13> &umax, Arr<int, 13> &umin, int &count);
// Span lists of the arrangements of member k: extreme (spmaxa) and opposite (spmina) moment at its
// left support, extreme (spmaxb) and opposite (spminb) at its right support.
void spmaxa(Engine &e, int k, Arr<int, 13> &list, int &count);
void spmina(Engine &e, int k, Arr<int, 13> &list, int &count);
void spmaxb(Engine &e, int k, Arr<int, 13> &list, int &count);
void spminb(Engine &e, int k, Arr<int, 13> &list, int &count);
// The six arrangements of every member into ENDSNI (causw), the permanent start vectors into ZVANF
// and the permanent support forces AUFEIG.
void suppos(Engine &e);
// The largest and smallest support forces AUFMAX, AUFMIN: the permanent part plus every live case
// that raises (lowers) the force.
void suppor(Engine &e);
// End forces and support forces AUFVOL under the full load; ends with maxdrm.
void lagall(Engine &e);
// The extreme moments DRMMAX, DRMMIN of the rotational springs at the supports.
void maxdrm(Engine &e);
// The moment redistribution of the variant chosen by SANHEB (1) or SABMIN (2); variant 0 or one span
// leaves ENDSNI unchanged.
void mumlag(Engine &e);
// Variant 1: raises the support moments of the field arrangements by the SANHEB factor and shifts the
// opposite arrangements; the amounts stay in delta_m. The moment at a support next to a free end is
// fixed by statics and never moves.
void umlheb(Engine &e);
// Variant 2: lowers the extreme support moments by the SABMIN factor with carry-over, then makes the
// arrangements consistent.
void umlsnk(Engine &e);

} // namespace miravo
