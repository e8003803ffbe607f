// The section layout of a member shared by its breakpoint table, its stiffness table and its transfer
// table: abscissae and, per point, which of the member's sections (1 main, 2 left/second, 3 right).
#pragma once

#include "Program/Qel/engine/blocks.h"

namespace miravo {
void member_layout(const Cstab &cstab, int typ, double l, double la, double lb, int &n, Arr<double, 6> &x,
                   Arr<int, 6> &idx);
}
