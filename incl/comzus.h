// The position-shell words of the running program (block comzus): the further data-file kinds it keeps as
// work files, its load-transfer switch, the mask group its input reached and the interim-save flag, and the
// working fields the position screens keep from one call to the next.
#pragma once

#include "platform/runtime/arr.h"
#include "platform/runtime/text.h"

#include <cstdint>

namespace msk {

// What the position screens keep between calls (the exit-code-5 path of the main mask relies on
// them): the working position, the entered name, the search result, the description and the
// copy target.
struct ShellWork {
    plat::Text<16> name;                       // working position name
    int number = 0;                            // its number (row of the position list)
    plat::Text<5> code;                        // working program code
    plat::Text<16> entered;                    // the name as typed
    int not_found = 1;                         // 1 until a search found the name
    plat::Text<50> text1, text2;               // working texts
    int code_index = 1;                        // index of the code in the program's code list (1 to 5)
    plat::Arr<plat::Text<66>, 25> description; // the position description being edited
    plat::Text<16> target;                     // copy target
    int target_number = 0;
    plat::Text<50> target1, target2;
};

struct Comzus {
    int nkinds = 0;           // count of further data-file kinds (at most 20)
    plat::Arr<int, 20> kinds; // the kinds (the input program: 16 and 17)
    int lwswitch = 0;         // load-transfer switch of the input program
    int maskgroup = 0;        // mask group the input reached (1 to 6; below 1: none)
    std::int16_t interim = 0; // 1 while the save hook saves the position
    ShellWork work;
};

extern Comzus comzus;

} // namespace msk
