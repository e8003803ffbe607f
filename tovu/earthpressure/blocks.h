// The start values and the one reset of the engine's shared data blocks that this library owns.
#pragma once

namespace tovu {

// Sets every block of the engine (ground, soil, water, loads, excavation, berm, pressure diagrams,
// results, channels, section values, subgrade) back to its start state; the constants keep their
// values. Fixtures call it before each case.
void reset_earthpressure_blocks();

// Sets the constants block and the defaults of tovucm (listing switches all on); it reads nothing,
// so a second call gives the same values.
void Tvinit();

} // namespace tovu
