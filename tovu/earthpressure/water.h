// Water pressure on both sides of the wall, the seepage around the wall foot with its gradients and
// its effect on water and earth pressure, the net water pressure for the statics and the design, and
// the hydraulic heave check of the side where the water flows upwards.
#pragma once

#include "incl/boden.h"
#include "platform/runtime/arr.h"
#include "tovu/earthpressure/vec.h"

#include <cstdint>

namespace tovu {

// Seepage switch ISTR (0 none, 1 flow from side 1 to side 2, -1 the reverse) and the start ZSTR of the
// seepage path per side (the bottom of a barrier layer above the wall foot, at least the ground).
// Seepage is off when no layer has a permeability, when the levels agree within 0.001, or when the
// wall foot lies inside a barrier layer met after a permeable one.
void Stroer();

// One water diagram of one side. MODE 1 hydrostatic: (z - zw) WFL below the water level, nothing in
// barrier layers (KAW = 1), restarting from zero below each. MODE +2 / -2: the seepage correction for
// ISTR = +1 / -1, accumulated as HYDG WFL per metre of wetted layer (negative where the water flows
// down). Codes: 2301 a layer thinner than 0.001, 2302 more than NMAX points.
void Wassd(std::int16_t MODE, std::int16_t SIDE, std::int16_t NMAX, std::int16_t NL, RVec DZ, IVec KAW,
           RVec HYDG, float ZW, float WFL, float ZSTR, float ZSPEG, std::int16_t &N, RVec Z, RVec E,
           std::int16_t &IERR);

// Hydrostatic diagrams ZWA/DWA/NWA of both sides (block wasser); shows and returns a failure.
void Wdruck(std::int16_t &IERR);

// Hydraulic gradient of every layer on the seepage path (from the higher water level down along the
// wall to its foot and up on the other side), by Darcy's law in series: i_j = dh / (k_j sum L/k).
// Layers without a permeability carry no resistance and get 0. TOP holds the depth of the top of each
// side's layer table. Codes: 2202 / 2203 the water of side 1 / 2 below the wall foot, 2204 the path
// leaves the layer table, 2205 a layer thinner than 0.001.
void Hydrgf(plat::Arr<float, 2> &ZW, plat::Arr<float, 2> &ZSTR, float ZF, plat::Arr<std::int16_t, 2> &IANZS,
            plat::Arr2<float, MAX_LAYERS, 2> &DZ, plat::Arr2<float, MAX_LAYERS, 2> &DUR,
            plat::Arr<float, 2> &TOP, plat::Arr2<float, MAX_LAYERS, 2> &HYDG, std::int16_t &IERR);

// With seepage: the gradients, the seepage correction ZWS/DWS/NWS of the water pressure and the
// seepage change ZDS/EDS/NDDS of the earth pressure of both sides, all cut at the wall foot.
void Stroem(std::int16_t &IERR);

// Adds to the diagram Z, E, N (capacity 200) the water-pressure difference of both sides with the
// seepage correction, and the water loads on the wall of type 3, each ending at the cut depth ZCUT.
// A side without water counts as zero pressure. IERR 1: a combination or cut failed.
void Gewasd(RVec Z, RVec E, std::int16_t &N, float ZCUT, std::int16_t &IERR);

// The diagram of water load k on the wall (block lasten) down to ZCUT: zero above its start, linear
// from its start to its end ordinate, zero below down to ZCUT, or cut at ZCUT. IERR from Cut.
void water_load_diagram(int k, float ZCUT, RVec Z, RVec E, std::int16_t &N, std::int16_t &IERR);

// Hydraulic heave: the smallest ratio, over the interval ends below the water level from the ground of
// the side of upward flow down to the wall foot, of (loads + soil weight) / (WFL sum(gradient x length)).
// ETAHY 999.9 without seepage; undefined (-3.3e38) after a failure. Code 4501: an interval thinner than
// 0.001.
void Nachhy(float &ETAHY, std::int16_t &IERR);

} // namespace tovu
