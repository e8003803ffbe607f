// The stage's part of the excavation listing: the summary in the main listing, the detailed results
// for the second pass, the tables read back from the stage's results file and the check prints.
#pragma once

#include <cstdint>
#include <string_view>

namespace tovu {

// Stage switch K of the current stage (1 summary, 2 its drawing, 3 earth pressures and subgrade
// values, 4 their drawing, 5 section forces, 6 their drawing, 7 support forces, 8 check results,
// 9 check drawing): two switches a stage in EDR70, EDR74, EDR75 and EDR80 of eindat, one in EDR7.
bool stage_switch(int k);

// The width by which forces per metre become forces per pile (bored piles, soldier piles), and the
// unit the stage tables print them with.
float force_factor();
std::string_view force_unit();

// The whole stage: the summary (Dr70), then the detailed results (when asked for): embedment,
// equilibrium, the results-file tables, the vertical equilibrium and the soil check. BERM 1: the
// stage has a berm; CHECK 1: run the soil check; FLAGS bits 2, 4, 8, 16: reported conditions of the
// calculation; FLAGS2 bit 8: the note text 894 applies. Writes ETAV of RECH in the second
// equilibrium mode.
void Dru70(std::int16_t BERM, std::int16_t CHECK, std::int16_t FLAGS, std::int16_t FLAGS2);

// The stage summary; an ETA of 0 in aushub is first replaced by the stage's default factor.
void Dr70(std::int16_t BERM, std::int16_t FLAGS2);

// The given (redistributed) earth pressure and earth resistance of the stage; the argument is not read.
void Dr72(std::int16_t SWITCH);

// The subgrade table of SIDE (1 from the input echo, 2 of the stage).
void Drbete(std::int16_t SIDE);

// Tables from "ergebn.dat": subgrade values, earth pressures (with their drawing), section forces
// with their extremes (with their drawing), support forces.
void Dr710();
void Dr74();
void Dr75();
void Dr711();

// The soil check of the stage from its result record R (13 values; R(13) the factor, or undefined)
// and the check's status ISTAT: any status but 0 says why there is no safety.
void Dr78(const float (&R)[13], std::int16_t ISTAT);

// The deep slip-surface check of the anchors and its drawing; the argument is not read.
void Dr80(std::int16_t UNUSED);

} // namespace tovu
