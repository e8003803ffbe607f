// The hand-over file "commons.dat": the engine's state that the second stage needs (stage and
// calculation blocks, wall and section data, design parameters, locations and results, the sheet-pile
// table and the node depths of the beam model), 175 framed records in one declared order.
#pragma once

namespace tovu {

inline constexpr int kCommonsRecords = 175;

// Writes the file after a stage loop without error. Returns 0, or the channel's status (the German
// message has then been shown).
int Wrcom2();

// Reads the file back into the same blocks in the same order (the second stage's reading). Returns 0
// or the read status of the first record that cannot be read (the message has then been shown).
int read_commons();

} // namespace tovu
