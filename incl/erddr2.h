// Second include part of the earth-pressure block ERDDRU; the block is declared whole in erddr1.h,
// so a routine that names either part sees the same one block.
#pragma once

#include "incl/erddr1.h"
