// Replay of the drawings recorded in the listing work file into picture files of the position,
// each placed in the print list by its control lines.
#pragma once

#include "platform/runtime/text.h"

#include <cstdint>

namespace kor {

// Status of Pofnz when every picture number of the position is used: the file kind would pass 999
// and the three-digit name would overwrite another picture.
inline constexpr std::int32_t kNoPictureNumber = 1;

// Replays the drawing block that follows on the plot unit ("$GRAPH", "$PLOTA", the records, up to
// "$PLOTE") into the next picture file and writes the five print-list lines that show it here. A
// block that is not closed ends at the first record that is no drawing record; a plain listing
// line there is written into the print list, so the listing after it is not lost.
void Gramet();

// Picture file of number N (0 = the next free one): NAME the data-file name, opened on UNIT when
// IOPEN = 1 (STATUS the open status), LINE the path of the project folder followed by the name, LEN
// its length. STATUS = kNoPictureNumber, nothing opened, when the number would pass 999.
void Pofnz(std::int32_t N, plat::Text<14> &NAME, std::int32_t IOPEN, std::int32_t &UNIT, std::int32_t &STATUS,
           plat::Text<80> &LINE, std::int32_t &LEN);

// Plot area of NROWS rows from column COL, ending one column before the last, drawn into the
// metafile PATH(1:NLEN) on UNIT.
void Grawou(std::int32_t NLEN, const plat::Text<80> &PATH, std::int32_t UNIT, std::int32_t NROWS,
            std::int32_t COL);

} // namespace kor
