// Work files of the excavation engine: the folder number that Openan puts before their names
// ("lastda.dat", "ergebn.dat", "lschri.dat", "commons.dat", "geserg.dat"), set by the main program.
#pragma once

#include <cstdint>

namespace tovu {

struct Tvdatei {
    std::int32_t IORDN = 0; // folder of the work files in the folder table (0 = current folder)
};

extern Tvdatei tvdatei;

} // namespace tovu
