// Loads from the self-weight of the continuous beam, built from its spans and cross-sections as
// line loads in the load slots from 40 downwards.
#pragma once

namespace qel {

// Builds the loads from self-weight from slot `slot` (40) downwards; returns in `slot` the last
// slot used, or 41 when no load was built.
void Bereig(int &slot);

// True when the loads from self-weight of the current spans fit into the slots above the entered
// loads; the loads are left as they are.
bool selfweight_fits();

// The loads from self-weight as the current sections give them, their count packed into the load
// count beside the entered loads; none when the beam has no self-weight. Loads from self-weight
// stored before are replaced, so a file saved with other sections or none built carries the right
// ones. When they do not fit, none is built and the user is told (as Bereig).
void rebuild_selfweight();

// Builds the load of the variable span `span` in slot `slot`; may take one more slot, which is
// then returned in `slot`.
void Bergrz(int &slot, int &span);

// Area of cross-section `number` that carries self-weight, m², computed as for type `type`.
float Bgflae(int &number, int &type);

} // namespace qel
