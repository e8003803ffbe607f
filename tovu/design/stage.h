// The design of one construction stage: the driver over the design ranges and force sets, the
// rounding of the moment line over supports and the reduction of the field and support moments, and
// the shear design along the wall. Forces per metre of wall times the section's width factor.
#pragma once

#include "platform/runtime/arr.h"
#include "tovu/earthpressure/vec.h"

#include <cstdint>
#include <functional>

namespace tovu {

// The routine of the statics that the stage design calls, reached through this seam so that the
// design does not depend on how the statics are built. The program connects it at start; a design
// through an unconnected seam stops with a clear error.
struct DesignSeam {
    // marks the extremes of a force line (bit 8 of the flags), see the statics of a sub-step
    std::function<void(RVec Z, RVec F, std::int16_t N, std::int16_t MODE, float ZLIM, IVec FLAGS,
                       std::int32_t CLEAR, float &FMAX)>
        suloex;
};
DesignSeam &design_seam();

// The working table of the force sets of one design range: FSET(component, set), components N, M,
// Q (and for steel the six components of the force vector), sets MAXN, MINN, MAXM, MINM, MAXQ, MINQ.
using ForceSets = plat::Arr2<float, 6, 6>;

// What the moment reduction keeps from one call to the next: the ratio of the reduced to the
// unreduced largest moment of its last reduction in mode 0.
struct MomabmState {
    float ratio = 1.0f;
};
extern MomabmState momabm_state;

// Rounds the moment line parabolically over the width of each rounding location (depth ZAS, width
// BASR) with the force of the next active support: at the support the moment grows by a PAN / 8, at
// a/2 on either side by nothing. ICOUNT 0 indexes M by design point, 1 by result point. IERR: 0;
// 1 a location without a design point there, or with two different moments at the support; 2 no
// active support at or below a location (stops at once).
void Vbausr(std::int16_t N, std::int16_t NDIM, RVec M, RVec Z, IVec ITSCH, std::int16_t IAL, IVec INDAH,
            RVec PAN, RVec ZAL, std::int16_t IASR, RVec ZAS, RVec BASR, std::int16_t ICOUNT,
            std::int16_t &IERR);

// Reduces the largest moment (MODE 0, set 3) of design range IR by the factor FEAM, keeping the part
// caused by the water pressure below the lowest support ZLOW unreduced, or (MODE 1, only when KF is
// 3) the smallest moment (set 4) by the same ratio halved. IERR: the code of a failing diagram
// routine (FSET untouched), else unchanged.
void Momabm(ForceSets &FSET, std::int16_t IR, float ZLOW, std::int16_t MODE, std::int16_t &IERR);

// Designs the wall section of the stage from the force lines of block RECH; status in RC (see
// nachw0.cpp).
void Nachw0(std::int16_t &RC);

// Shear design along the whole wall (rectangular or circular sections) with the extra zone
// boundary ZT.
void Vbschu(std::int16_t NERG, std::int16_t NANZDR, RVec ZERG, IVec ITSCH, float ZT);

} // namespace tovu
