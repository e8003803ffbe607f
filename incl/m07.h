// Output options of the continuous beam, also kept in "RUVAUS.DFT" for new inputs. Graphics
// selection 10 has no check box: files always store it as 0, the reader uses it as a layout marker.
#pragma once

#include "platform/runtime/arr.h"

namespace qel {

struct M07 {
    int saved_flag = 0;           // 1 when the saved output options are taken over by new inputs
    int text_mode = 0;            // 0 short, 1 long, 2 no text, 3 single selection
    int graph_mode = 0;           // 0 short form, 1 all graphics, 2 no graphics, 3 single selection
    plat::Arr<int, 12> text_sel;  // switch states of the text selections
    plat::Arr<int, 12> graph_sel; // switch states of the graphics selections (11 save options, 12 labels)

    friend bool operator==(const M07 &, const M07 &) = default;
};

extern M07 m07;

} // namespace qel
