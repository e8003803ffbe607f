// Stand-in of the routine declared in pending_listing.h until its module lands.
#include "tovu/stage2/pending_listing.h"

namespace tovu {

void Pdiagr(std::int32_t, std::int32_t, std::int32_t, RVec, RVec, RVec, std::int32_t, std::int32_t, std::int32_t,
            std::int32_t, std::int32_t, std::int32_t) {}

} // namespace tovu
