// The pull-down lists as the field editor reaches them through the framework's seam.
#pragma once

namespace msk {

struct PendingParts;

// Puts the list routines into the list entries of the seam.
void install_list_parts(PendingParts &parts);

} // namespace msk
