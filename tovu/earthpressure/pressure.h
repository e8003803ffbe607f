// Pressure diagrams of one excavation state: the active earth pressure of the earth side with
// cohesion, minimum pressure and slope, the pressure of every surcharge, the loads the engine derives
// itself (standing water, a weak top layer, the soil wedge above a limited slope), the earth
// resistance, the redistribution, and the total load on the wall. Side 1 is the earth side, side 2
// the excavation side; depths downwards in m, ordinates in kN/m2, angles in radians.
#pragma once

#include "platform/runtime/arr.h"
#include "tovu/earthpressure/vec.h"

#include <cstdint>

namespace tovu {

// ---- small diagram steps shared by the pressure routines ----

// Work storage of one diagram of at most NP points.
template <int NP> struct WorkDiagram {
    plat::Arr<float, NP> z{}, e{};
    std::int16_t n = 0;
    RVec Z() { return RVec(z); }
    RVec E() { return RVec(e); }
};

// Appends the point (z, e) to a diagram of at most NMAX points; when it is full, IERR := FULL and false.
inline bool append_point(RVec Z, RVec E, std::int16_t &N, std::int16_t NMAX, float z, float e,
                         std::int16_t FULL, std::int16_t &IERR) {
    if (N >= NMAX) {
        IERR = FULL;
        return false;
    }
    ++N;
    Z(N) = z;
    E(N) = e;
    return true;
}

// Diagram 1 := diagram 1 (MODE 2) plus, (-2) minus, (3 / -3) pointwise larger / smaller with diagram 2,
// repeated points dropped, at most NMAX points. IERR as Polso1.
void combine(RVec Z1, RVec E1, std::int16_t &N1, RVec Z2, RVec E2, std::int16_t N2, std::int16_t MODE,
             std::int16_t NMAX, std::int16_t &IERR);
void copy_diagram(RVec Z, RVec E, std::int16_t N, RVec ZR, RVec ER, std::int16_t &NR);
// An empty diagram becomes the zero diagram of the wall.
void zero_if_empty(RVec Z, RVec E, std::int16_t &N);
// Keeps the part above ZC in place; a diagram lying wholly at or below ZC becomes empty.
void cut_above(RVec Z, RVec E, std::int16_t &N, float ZC, std::int16_t NMAX, std::int16_t &IERR);

// ---- state (8.106) ----

// Brings every pressure diagram of the current state up to date, recomputing what the flags JSWA,
// JSED, JSEW, JSAU of block rech mark as stale: water, generated loads and load diagrams, active
// pressure of side 1, resistance of side 2 with EPH, EWID, ZSPW, DELE, and seepage. IERR 0, the code
// of a failed step, or 1 (coefficients, resistance or a resultant of side 2).
void Lasber(std::int16_t &IERR);

// The counts of the state within the fixed tables: 1504 more than 20 layers on a side, 3602 more than
// 20 loads on the ground or on the wall (or counts that do not add up). Shows the message.
void check_state_limits(std::int16_t &IERR);

// Removes the loads the engine generated on both sides from the load list (block lasten), keeping the
// input loads of both sides in their order.
void remove_generated_loads();

// ---- active earth pressure (8.107) ----

// Soil-weight diagram: K sigma_v / DIV with the unit weight GA above and GAW below the water level ZW,
// from depth ZT down, the layer table starting at ZSTART. Codes 1501 more than NMAX points, 1502 a layer
// thinner than 0.001.
void Edg(std::int16_t NL, RVec DZ, RVec K, RVec GA, RVec GAW, float ZW, float ZT, float DIV,
         std::int16_t NMAX, float ZSTART, std::int16_t &N, RVec Z, RVec E, std::int16_t &IERR);
// Cohesion diagram: steps -2 C sqrt(K) cos DELTA / DIV per layer (a K <= 0 is set to 0 in the caller's
// array), equal neighbouring steps joined. Code 1601 more than NMAX points.
void Edc(std::int16_t NL, RVec DZ, RVec K, RVec DELTA, RVec C, float ZT, float DIV, std::int16_t NMAX,
         float ZSTART, std::int16_t &N, RVec Z, RVec E, std::int16_t &IERR);
// Active pressure of side k into EDR/ZDR/NDR(k): weight, cohesion, minimum pressure (KMIN), slope.
void Edruck(std::int16_t k, std::int16_t &IERR);
// Raises negative ordinates to 0, inserting the zero crossings (NC of them, depths in ZINFUE of block
// rech). Code 1503 when the result would not fit the caller's array or more than 10 crossings arise;
// the diagram is then left as it was.
void Ekoh(RVec E, RVec Z, std::int16_t &N, std::int16_t &NC, std::int16_t &IERR);
// Given diagram of side k from the input layers: thickness, pressure at the top and at the bottom.
void Erdvor(float DH1, plat::Arr2<float, 20, 2> &DZV, plat::Arr2<float, 20, 2> &ETOP,
            plat::Arr2<float, 20, 2> &EBOT, std::int16_t NV, std::int16_t k);

// ---- surcharges and seepage (8.108) ----

// Appends a load generated for side k with the given fields at its place in the load list. 3602 when
// the list is full (nothing changes then).
void insert_generated_load(int k, std::int16_t ltyp, std::int16_t lart, std::int16_t kbla, float zp, float q,
                           float xa, float xe, float zk, std::int16_t &IERR);
// Generated loads: MODE 3 / 4 standing water on side 1 / 2, MODE 5 weight of the top layer. Codes 3601
// a layer thinner than 0.001, 3602 more than 20 loads.
void Edwson(std::int16_t MODE, std::int16_t &IERR);
// Pressure diagrams of the loads of side k; MODE 1 active side, 2 passive side (area loads at the wall
// only). Sets KLDONE of block erddru per load.
void Edwlas(std::int16_t k, std::int16_t MODE, std::int16_t &IERR);
// Area load Q: a ramp from 0 at ZA1 to Q at ZA2 and Q below, times TK K + 1 - TK per layer.
// Codes 3201 more than NMAX points, 3202 the ramp could not be interpolated.
void Edflla(float ZA1, float ZA2, std::int16_t L1, std::int16_t L2, float Q, std::int16_t NL, RVec DZ, RVec K,
            RVec TK, std::int16_t NMAX, float SPARE, float ZSTART, std::int16_t &N, RVec Z, RVec E,
            std::int16_t &IERR);
// Wedge rule: the resultant P of a bounded load spread over ZA..ZE, uniform (KBLA 0), triangle with its
// peak at ZP (1), trapezoid (2) or uniform per layer (3). Empty when ZE lies at or above ZA.
// Codes 3301 more than NMAX points, 3302 cos(theta - phi - delta) within 0.001 of zero.
void Edblla(float ZA, float ZE, std::int16_t LA, std::int16_t LE, float P, std::int16_t KBLA, float ZP,
            std::int16_t NL, RVec DZ, RVec PHI, RVec DEL, RVec THETA, float F1, std::int16_t NMAX,
            float SPARE, float ZSTART, std::int16_t &N, RVec Z, RVec E, std::int16_t &IERR);
// Elastic (half-space) rule on the fixed depth grid for load kinds 2 to 7, times F.
// Codes 3401 more than NMAX points, 3402 the load level could not be placed on the grid.
void Edfroe(std::int16_t LART, std::int16_t SW, float XA, float XE, float ZK, float YB, float Q, float F,
            std::int16_t NMAX, std::int16_t &N, RVec Z, RVec E, std::int16_t &IERR);
// The diagram times the coefficient K of the layer at each depth, divided by F, jumping at the layer
// boundaries. Codes 3501 more than NMAX points, 3502 interpolation failed, 3503 NMAX above 200.
void Edfakt(std::int16_t NL, RVec DZ, RVec K, float F, std::int16_t N, RVec Z, RVec E, std::int16_t NMAX,
            float ZSTART, std::int16_t &NOUT, RVec ZOUT, RVec EOUT, std::int16_t &IERR);
// Change of the earth pressure by seepage: K sigma / DIV with sigma grown by HYDG S WFL per metre
// from ZT down. Codes 1651 a layer thinner than 0.001, 1652 more than NMAX points.
void Edstr(std::int16_t S, std::int16_t NL, RVec DZ, RVec K, RVec HYDG, float ZT, float WFL, float DIV,
           std::int16_t NMAX, float ZSTART, std::int16_t &N, RVec Z, RVec E, std::int16_t &IERR);

// ---- slope and berm (8.109) ----

// Sets (ANSWER "J") or clears the slope of side k and the depths ZSPEG, ZBMIN, ZBMAX of block berme.
void Inberm(std::int16_t k, char ANSWER, float X1IN, float X2IN, float DHIN);
// Depth of the top of the layer table of side s. Behind the wall the table starts at the highest
// ground point ZSPEG, so that a rising slope lies in the first layer; in front of it the table
// starts at the wall head, where the excavation level, the water level and the toe of that side are
// measured from, whatever the ground behind the wall does. A berm in front stands on that table.
float layer_table_top(int s);
// BETA(k) := BETAA(k) limited to the smallest friction angle of the layers in the slope's depth range.
void Zulbet(std::int16_t k);
// The soil wedge between the slope and the limited slope plane of side k as a triangular strip load.
// Codes 3601 a layer thinner than 0.001, 3602 the load list is full.
void Ustboe(std::int16_t k, std::int16_t &IERR);

// The active pressure of the earth side with its slope and generated surcharge loads: with a
// consolidating top layer through Edkons and its load, else Edruck; then the slope (Ustboe) and
// the generated loads (Edwson 3). Stops at the first error, left in ierr.
void active_pressure_of_earth_side(std::int16_t &ierr);

// ---- consolidating top layer, vertical section (8.110) ----

// Active pressure of side k with a top layer that acts only as a load below its bottom.
void Edkons(std::int16_t k, std::int16_t &IERR);
// Horizontal earth force EH and its wall-friction part EV on a vertical section at distance XS from the
// wall, down to depth ZU. Slope, loads and pressure diagrams of the wall are restored on return.
void Ederaw(float XS, float ZU, float &EH, float &EV, std::int16_t &IERR);

// ---- total pressure (8.111) ----

// Load diagram of the wall for the state with foot ZF: redistributed earth pressure, water pressure
// difference with seepage, water loads, cut at ZF. MODE and the result word go to Edumlg.
void Hdruk(std::int16_t MODE, RVec Z, RVec E, std::int16_t &N, std::int16_t &IRES, std::int16_t &IERR);

// ---- redistribution (8.112) ----

// Net diagram (earth pressure, loads, water, minus resistance) and its zero point ZLN.
void Npunkt(std::int16_t LFLAG, std::int16_t MODE, float ZC, std::int16_t KEEP, RVec E, RVec Z,
            std::int16_t &N, std::int16_t &IERR);
// Diagram += hydrostatic water of side 1 - that of side 2 (and the seepage corrections), capacity 200.
void add_water(RVec Z, RVec E, std::int16_t &N, std::int16_t &IERR);
// Diagram += (MODE 2) or -= (MODE -2) the resistance of side 2 with its seepage change, capacity 200.
void add_resistance(RVec Z, RVec E, std::int16_t &N, std::int16_t MODE, std::int16_t &IERR);
// Redistributed earth pressure EDU of the state; MODE 0 result state, 1 trial state, 2 a state of the
// slip-surface check. IRES: zero crossings inserted by the tension clipping. Codes: 2 no zero point of
// the net pressure, 1751 too many points, 1752 a support figure without supports, 1753 a figure of
// zero area, or a kit code.
void Edumlg(std::int16_t MODE, std::int16_t &IRES, std::int16_t &IERR);
// Area of the unit figure (KIND 0 steps, 1 polyline) over the depths ZUM and factors F.
float figure_area(std::int16_t KIND, plat::Arr<float, 4> &ZUM, plat::Arr<float, 4> &F);
// Ordinate scale e0 = FORCE / area of the unit figure.
void Umlage(std::int16_t KIND, float FORCE, plat::Arr<float, 4> &ZUM, plat::Arr<float, 4> &F, float &E0);
// Earth resistance inside the redistributed diagram; R the local resistance switch.
void Ewiuml(std::int16_t R, std::int16_t &IERR);
// Extra earth force DELE of a soldier-pile wall between the excavation level and the wall foot.
void Edeb15(float &DELE, std::int16_t &IERR);

// ---- earth resistance (8.113) ----

// Resistance of side s with the pressure of its loads; codes above 1700 of the coefficients or of a
// combination are reported as 1.
void Ewikl(std::int16_t s, std::int16_t &IERR);
// Resistance of a continuous wall below the ground of side s, with slope or berm.
void Ewider(std::int16_t s, std::int16_t &IERR);

// Resistance of side s in front of the single piles of a soldier-pile wall, combined with the
// resistance of the ground between them, divided by ETA2; ZKBR (block rech) the depth where the
// governing diagram changes (99 when the continuous ground governs throughout).
void Eweiss(std::int16_t s, std::int16_t &IERR);
// Resistance in front of single soldier piles over the depth, from the zone top ZTOP down to the
// wall foot ZF: per layer in steps of about one pile width, the pile width BF1 above ZF2 and BF2 below,
// each ordinate per metre of wall (divided by the spacing ABST) and by DIV. R, K per layer the
// coefficients of the weight and of the cohesion term. Codes 1731 more than NMAX points, 1732 a depth
// could not be located (an interval thinner than 0.001).
void Ewweis(std::int16_t NL, RVec DZ, RVec GA, RVec GAW, RVec PHI, RVec CP, float Q, RVec R, RVec K, float ZW,
            float ZTOP, float ZF, float BF1, float ZF2, float BF2, float ABST, std::int16_t NMAX, float DIV,
            float ZSPEG, std::int16_t &N, RVec Z, RVec E, std::int16_t &IERR);
// Resistance of one pile of width b at depth t below the zone top (zone depth T) from the overburden
// SIG and the surface load Q; MODE 0 (or t < 0.001) the shallow form, 1 the deep form.
float Eww(std::int16_t MODE, float SIG, float Q, float PHI, float C, float R, float K, float B, float T,
          float t);

// ---- result diagrams (8.116) ----

// Common depth list of the stage result and the pressures resampled onto it. IERR 0 or 21.
void Ergdru(std::int16_t NMAX, RVec Z, RVec EARTH, RVec WATER, plat::Arr2<float, 200, 4> &GROUPS, RVec RESIST,
            std::int16_t &N, std::int16_t &IERR);
// Additional embedment RTZ from the resistance of the earth side at the wall foot. IERR 0 or 1.
void Rtzeau(std::int16_t &IERR);

} // namespace tovu
