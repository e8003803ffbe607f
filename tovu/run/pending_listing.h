// Listing routines of the excavation listing that the stage loop and the stage driver call; they
// belong to tovu/listing.
#pragma once

#include <cstdint>

namespace tovu {

// The input echo with the derived set-up of the engine blocks from the input image; MODE 1 set-up
// and echo, 0 set-up only.
void Ausein(std::int32_t MODE);

// The stage results print: berm switch, check switch (R75.26), result word and second result word
// of the stage driver.
void Dru70(std::int16_t BERM, std::int16_t CHECK, std::int16_t RESULTS, std::int16_t RESULTS2);

// The print of the deep slip-surface check; the argument is not used.
void Dr80(std::int16_t STATUS);

// The design print; 10 after the design of a construction stage.
void Dr100(std::int16_t N);

} // namespace tovu
