// The blocks the listing owns, with one reset for fixtures.
#pragma once

#include "incl/kopf.h"

namespace tovu {

// The line machinery back to its start (line mode, nothing pending, blank lines and templates),
// no table open and no load-transfer print bound.
void reset_listing_blocks();

} // namespace tovu
