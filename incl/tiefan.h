// The anchors of the depth drawing of the slip-surface check, per support number: the print of the
// check fills them for the anchors active in the stage before the drawing is made.
#pragma once

#include "platform/runtime/arr.h"

namespace tovu {

struct Tiefan {
    plat::Arr<float, 10> force{};  // support force along the anchor times its factor [kN/m]
    plat::Arr<float, 10> length{}; // anchor length the check found; -3.3E38 none (not an active anchor)
    plat::Arr<float, 10> safety{}; // safety of the check; -3.3E38 when the support force is not positive
};

extern Tiefan tiefan;

} // namespace tovu
