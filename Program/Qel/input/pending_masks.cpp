// Stand-ins for the masks that are not built yet: they leave the exit code as it came, so the
// sequence passes them in the direction it was going.
#include "Program/Qel/input/masks.h"

namespace qel::input {

void M32(int &) {}
void M34(int &) {}
void M35(int &) {}
void M05e(int &) {}
void M05(int &) {}

} // namespace qel::input
