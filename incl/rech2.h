// Second include part of the calculation block RECH; the block is declared whole in rech1.h.
#pragma once

#include "incl/rech1.h"
