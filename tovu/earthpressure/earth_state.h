// The wall's earth-pressure state that a computation beside the stage's own changes (the deep slip
// surface check, the pressure on a section through the soil): the loads of both sides with the
// generated ones, the geometry, the pressure diagrams with their switches, the water and the zero
// crossings. Kept whole, so that the wall's state returns exactly.
#pragma once

#include "incl/aushub.h"
#include "incl/berme.h"
#include "incl/erddr1.h"
#include "incl/lasten.h"
#include "incl/rech1.h"
#include "incl/wasser.h"

#include <memory>

namespace tovu {

struct EarthState {
    Lasten lasten;
    Berme berme;
    Aushub aushub;
    Erddru erddru;
    Wasser wasser;
    plat::Arr<float, 10> zinfue;

    // The state as the blocks hold it now (on the heap: the blocks are large).
    static std::unique_ptr<EarthState> now() {
        return std::make_unique<EarthState>(
            EarthState{tovu::lasten, tovu::berme, tovu::aushub, tovu::erddru, tovu::wasser, rech.ZINFUE});
    }
    // Puts the blocks back as they were when the state was taken.
    void put_back() const {
        tovu::lasten = lasten;
        tovu::berme = berme;
        tovu::aushub = aushub;
        tovu::erddru = erddru;
        tovu::wasser = wasser;
        rech.ZINFUE = zinfue;
    }
};

} // namespace tovu
