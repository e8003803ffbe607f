// Stand-ins of the routines declared in pending_listing.h until their modules land.
#include "tovu/stage2/pending_listing.h"

namespace tovu {

void Tvinit() {}
void Ausein(std::int32_t) {}
void Pdiagr(std::int32_t, std::int32_t, std::int32_t, RVec, RVec, RVec, std::int32_t, std::int32_t, std::int32_t,
            std::int32_t, std::int32_t, std::int32_t) {}
void Dr100(std::int16_t) {}

} // namespace tovu
