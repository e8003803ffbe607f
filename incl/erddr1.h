// Earth-pressure block ERDDRU: the coefficients per layer and side, the pressure diagrams of the
// current state with their point counts, the given diagrams and the switches of the method.
// The block has two include parts, erddr1 and erddr2, which always go together: both name this file.
// It lives through the calculation of the stages; the hand-over file to the second stage does not
// carry it.
#pragma once

#include "incl/boden.h"
#include "incl/lasten.h"
#include "platform/runtime/arr.h"

#include <cstdint>

namespace tovu {

inline constexpr int NMAX_SIDE = 110; // point limit of the diagrams per side and per load
inline constexpr int NMAX_DIAG = 200; // point limit of the single diagrams

struct Erddru {
    plat::Arr2<float, NMAX_SIDE, 2> EWI{}, ZWI{};         // earth resistance per side
    plat::Arr2<float, NMAX_DIAG, 2> EWR{}, ZWR{};         // side 2: net diagram below its zero point
    plat::Arr2<float, NMAX_SIDE, 2> EDS{}, ZDS{};         // change of earth pressure by seepage
    plat::Arr2<float, NMAX_SIDE, MAX_LOADS> ELA{}, ZLA{}; // pressure diagram of each load
    plat::Arr<float, NMAX_DIAG> EDU{}, ZDU{};             // redistributed earth pressure
    plat::Arr<float, NMAX_DIAG> EDULG{}, ZDULG{};         // the redistribution figure alone
    plat::Arr<float, NMAX_DIAG> EDNULG{}, ZDNULG{};       // the pressure replaced by the figure
    plat::Arr<float, NMAX_DIAG> EDRUSV{}, ZDRUSV{};       // pressure before redistribution
    plat::Arr<float, NMAX_DIAG> EDRZ{}, ZDRZ{};           // redistributed pressure kept for the results
    plat::Arr2<float, MAX_LAYERS, 2> WA{};                // active coefficient, horizontal ground
    plat::Arr2<float, MAX_LAYERS, 2> WAB{};               // active coefficient for the slope BETA of the side
    plat::Arr2<float, MAX_LAYERS, 2> WAC{};               // active cohesion term (pressures use 2 sqrt(WAC))
    plat::Arr2<float, MAX_LAYERS, 2> WAM{};               // minimum earth pressure coefficient (KMIN = 1)
    plat::Arr2<float, MAX_LAYERS, 2> WA0{};               // at-rest share f K0 of increased active pressure
    plat::Arr2<float, MAX_LAYERS, 2> WP{}, WPB{}, WPC{};  // passive: level, slope, cohesion term
    plat::Arr2<float, MAX_LAYERS, 2> WPM{};               // reserved, stays 0
    plat::Arr<float, NMAX_SIDE> EDVOR{}, ZDVOR{};         // given earth pressure of the state
    plat::Arr<float, NMAX_SIDE> EWVOR{}, ZWVOR{};         // given earth resistance of the state
    float PROZ = 0;                               // share f of at-rest pressure in increased active pressure
    float FEWR = 0;                               // relative depth of the resistance resultant when KEWR = 1
    plat::Arr2<float, NMAX_SIDE, 2> EDR{}, ZDR{}; // active earth pressure per side
    plat::Arr<std::int16_t, 2> NDR{}, NWI{}, NWR{}, NDDS{};
    plat::Arr<std::int16_t, MAX_LOADS> NLA{}; // 0 = the load has no diagram
    std::int16_t NDVOR = 0, NWVOR = 0;
    std::int16_t NDU = 0, NDRZ = 0, NULG = 0, NNULG = 0, NDRUSV = 0;
    std::int16_t KE = 0; // 1 active, 2 increased active, 3 at rest
    // Method of side 1: 0 plane, 1 plane or curved, 2 given coefficients, 3 given diagram.
    std::int16_t KART = 0;
    std::int16_t KMIN = 0, KER = 0, KEWR = 0, KEN = 0, KUML = 0;
    std::int16_t KVED = 0, KVEW = 0;
    std::int16_t KWI = 0; // method of side 2, values as KART
    std::int16_t IFROE = 0;
    plat::Arr<std::int16_t, MAX_LOADS> KLDONE{}; // scratch: 1 = the last load-diagram call built this load
};

extern Erddru erddru;

} // namespace tovu
