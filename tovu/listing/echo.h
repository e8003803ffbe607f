// The input echo at the head of the excavation listing and the derived set-up before the first
// stage: the tables of wall, options, soil, loads, supports and design input, with their drawings.
#pragma once

#include <cstdint>

namespace tovu {

// Turns the general part of the input image eindat into the engine blocks before the first stage.
// MODE 1: set-up and input echo (the calculation program); 0: set-up only (the second stage), which
// writes no listing line. Failing profile checks are shown as messages and the run goes on.
void Ausein(std::int32_t MODE);

// Whether every layer of both sides takes the minimum earth pressure's coefficient of 0.2 (none
// gives its own, and negative ordinates are not set to zero), from the options and the input.
bool minimum_pressure_coefficient_everywhere();

// Echo tables, each printed when its print switch is on: wall and section (the first table of the
// listing: it empties the pending text and sets line mode), calculation options, soil layers of
// side SIDE, loads, supports, design input.
void Dr20();
void Dr30();
void Dr40(std::int16_t SIDE);
void Dr50();
void Dr60();
void Dr90();

// The load table of PART 1 (the input and stage surcharges) or 2 (the loads the engine generates),
// KIND 1 the loads of the first kind, 2 those of the second; an empty range prints nothing.
void Drlast(std::int16_t PART, std::int16_t KIND);

// The output options of the input (print switches EDRU of eindat): print switch k of echo table k
// (1 wall, 2 options, 3 soil side 1, 4 soil side 2, 5 loads, 6 design input, 7 supports, 8 design of
// a stage, 10 design for the envelope) is EDRU(k), its drawing switch EDRU(10 + k), the detail
// switch of the design print EDRU(20 + k); the remaining switches are named here.
bool print_switch(int k);
bool drawing_switch(int k);
bool surface_load_drawing();  // EDRU(31)
bool wall_load_drawing();     // EDRU(32)
bool short_side2_soil();      // EDRU(33)
std::int32_t detail_switch(); // EDRU(38): 1 the detailed stage results, 2 with titled drawings
bool second_heading();        // EDRU(37)

} // namespace tovu
