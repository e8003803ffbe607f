// The stability checks' state, one instance for the whole run.
#include "tovu/checks/blocks.h"

#include "tovu/checks/sischl.h"

namespace tovu {

Sischr sischr;

void reset_checks_blocks() {
    sischr = Sischr{};
}

} // namespace tovu
