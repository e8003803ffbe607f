// The position shell as the input program calls it: the position main mask, the direct start and
// the save of a position, and the shell words of the input that the position record keeps.
#pragma once

#include "platform/runtime/text.h"

#include <cstdint>
#include <functional>

namespace msk {

// The position main mask: sets the state word of commal (0 leave, 1 new input, 3 open, 5 print,
// 4 and others nothing to do).
void Mask();
// The direct start with a position name: sets the state word like Mask.
void Modifi(plat::Text<16> &name);
// Saves the current position: the work files go back to its data files. status: 0 no failure.
void Pabspr(int &status);

// The shell words of the mask sequence: the mask group last dispatched and the interim-save flag
// (1 only while the save hook runs); the mask group and flag the position record saved with the
// last interim save; the extra data-file kinds of the position.
struct InputShellWords {
    int mask_group = 0;
    std::int16_t interim_save = 0;
    int saved_group = 0;
    int saved_interim = 0;
    int extra_kinds = 0;
    int extra_kind1 = 0, extra_kind2 = 0;
};
InputShellWords &input_shell_words();

// What the stand-ins do until the shell's screens are there (tests set them).
struct PendingShell {
    std::function<void()> mask;
    std::function<void(plat::Text<16> &)> modifi;
    std::function<void(int &)> pabspr;
};
PendingShell &pending_shell();

} // namespace msk
