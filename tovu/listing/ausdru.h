// The conversion of the finished listing work file "ARB2" into the print list of the position.
#pragma once

#include <cstdint>

namespace tovu {

// Reads "ARB2" (channel 2 of the channel table, open at its first record) to its end and writes its
// printable content into the print list: text records as lines, section headings, keep-together
// groups and table heads as control lines, each drawing replayed into a picture, and the
// load-transfer print where a "$LAUE" record asks for it. MODE 1 the main listing (everything
// outside the sections from "$AUSO" to the next "$AUSI"), 2 the detailed stage results (only
// those sections, after the first "$AUSO"). PROGRESS is the program text shown with the count of
// hundreds of records read. The end of the file ends the pass; a read error ends it too, with a line
// in the print list and the run log that says the listing is incomplete.
void Ausdru(std::int32_t MODE, std::int32_t PROGRESS);

} // namespace tovu
