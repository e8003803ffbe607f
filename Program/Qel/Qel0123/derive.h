// What the masks derive from an entered beam and a beam file from outside the masks may lack: the
// effective flange widths of the spans and the loads from self-weight. The calculation and the
// listing both build them from the same input, so the listing shows the beam that was calculated.
#pragma once

namespace qel {

// The effective flange widths of every span whose cross-section takes them from its flange
// projections and whose line carries none, by the masks' routine (Bmbere). The masks compute them
// only when a field is left by the keyboard, so a file may reach the calculation without them.
void build_missing_widths();

// The effective widths, then the loads from self-weight from the sections (Bereig) when the beam
// asks for them. False, with the loads as they were, when those loads do not fit above the entered
// loads.
bool derive_input_values();

} // namespace qel
