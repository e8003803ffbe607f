// The excavation calculation program tovu: its main routine, the engine's start values, the loop over
// the construction stages with the stage loader, the deflection line carried from stage to stage,
// and the driver that computes, checks, hands over, designs and prints one stage.
#pragma once

#include "tovu/earthpressure/vec.h"

#include <cstdint>
#include <string>

namespace tovu {

// The main routine: start-up, the position of the hand-over file and its input, the listing work
// files, the stage loop, the hand-over file "commons.dat" and the chain to the second stage
// "tovu5.exe". A failed stage or an input file that cannot be read ends the run towards the batch
// controller "STAPEL" instead, with the listing computed so far converted into the print list and
// a line that says the calculation was stopped. A file that cannot be written (a full disk) ends
// the run with status 1 and writes nothing more: the print list stays as it was, and the mark of
// the unfinished run (unfinished.h) keeps the second stage from taking what the run left. Never
// returns (ends in Chai30 or with plat::ProgramEnd).
[[noreturn]] void tovu2mw();

// The position's input file did not reach its work copy "ARB1" (Ldatena gave status): the user is
// told that the position is not calculated (a batch run only logs), and the reason is returned.
std::string refuse_uncopied_input(int status);

// Writes the line "*** Berechnung abgebrochen: WHY ***" (WHY in UTF-8) into the print list and the
// run log: a print list that ends with it belongs to a calculation that did not finish.
void stopped_line(const std::string &why);

// The stage loop: the input echo with the derived set-up, then stage 1 to NAUS each loaded, its
// old "ergebn.dat" deleted, computed by Beraus and its deflection line written to "dubieg.dat". A
// stage that sets KFEHL ends the loop at once.
void Tovurk();

// Loads stage tovucm.IAUS from "lastda.dat" into the engine blocks. NSUB the number of sub-steps (1
// or 2), KASE the stage's case word (the toe condition of the sub-steps). ISTAT 0, or the read
// status of the stage's case data (its message has been shown; the stage must not be computed).
void Comaus(std::int16_t &NSUB, std::int16_t &KASE, std::int16_t &ISTAT);

// The deflection line of the previous stage for the subgrade iteration: in stage 1 an empty line,
// later the line of "dubieg.dat" (depths Z, deflections W, N points). ISTAT 0, or the read status
// of a "dubieg.dat" that cannot be read (its message has been shown; N is then 0).
void Waltle(RVec Z, RVec W, std::int16_t &N, std::int16_t &ISTAT);

// Computes stage tovucm.IAUS after Comaus: every sub-step's statics and results, the stage print,
// the deep slip-surface check, the force lines for the second stage and the section design with its
// print. A failure shows its program text and sets tovucm.KFEHL to 1.
void Beraus(std::int16_t NSUB, std::int16_t KASE);

// What the stage driver keeps for the stage print and between its sub-steps.
struct StageRun {
    float ZF2 = 0;                // toe of the first sub-step handed to the later ones and the print (0 none)
    std::int16_t results = 0;     // sum of the result kinds of the sub-steps (2, 4, 8, 20)
    std::int16_t results2 = 0;    // bit 8: the subgrade of the stage limits its pressure on both sides
    std::int16_t slip_status = 0; // status word of the deep slip-surface check of the stage
};
extern StageRun stage_run;

// Resets the run state of the stage loop (fixtures).
void reset_run_blocks();

} // namespace tovu
