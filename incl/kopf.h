// The listing's line machinery: the line mode, the print line, the two table-head templates and
// the text that waits to be carried in front of the next line. One instance of each
// block for the whole run.
#pragma once

#include "platform/runtime/text.h"

#include <cstdint>

namespace tovu {

struct Kopf {
    std::int32_t KZMOD = 1;                           // 1 line mode (long lines are wrapped), 0 table mode
    plat::Text<80> ZEILE;                             // the print line, blank after every Laserd
    plat::Text<80> TKOPF1;                            // first table-head template
    plat::Text<80> TKOPF2;                            // second table-head template
    plat::Text<160> ZPUFF{std::string_view("\0", 1)}; // pending text up to its first NUL
};

extern Kopf kopf;

// The conversion of the listing into the print list across its two passes: whether a table is
// open (set by "$TBON" and "$TBOF", cleared when the table is closed), and the load-transfer print
// of the position that the "$LAUE" records call for (none bound: nothing is printed there).
struct Ausdrs {
    bool table = false;
    void (*load_transfer_print)(std::int32_t part) = nullptr;
};

extern Ausdrs ausdrs;

} // namespace tovu
