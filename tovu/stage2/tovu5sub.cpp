// The input-echo prints of the first stage, empty in the second stage: it runs the input set-up only
// and never writes the echo into the listing again.
#include "tovu/stage2/stage2.h"

namespace tovu::echo {

void Dr20() {}
void Dr30() {}
void Dr40(std::int32_t) {}
void Dr50() {}
void Dr60() {}
void Dr90() {}

} // namespace tovu::echo
