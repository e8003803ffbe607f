// The shared modules of the continuous-beam programs in one include: the data blocks m02 to m07,
// the input file, the defaults, cross-section numbers and values, self-weight and the load list.
#pragma once

#include "Program/Qel/Qel0123/beamfiles.h" // channels of the text files (run-time channels are found too)
#include "Program/Qel/Qel0123/bereig.h"    // Bgflae, Bereig, Bergrz
#include "Program/Qel/Qel0123/bmbere.h"    // Bmbere, Bmfakt, Tmbere
#include "Program/Qel/Qel0123/qnrakt.h"    // Nrqneu, Qnrakt, Qnrvgl, Iqnrrk, written_per_span
#include "Program/Qel/Qel0123/rddfts.h"    // Rddfts, Ruvaus
#include "Program/Qel/Qel0123/services.h"  // framework services: window text, bound values, help, end
#include "Program/Qel/Qel0123/trflst.h"    // Trflst and its helpers
#include "Program/Qel/Qel0123/wrdat.h"     // Wrdat, Rddat
#include "incl/m02.h"
#include "incl/m03.h"
#include "incl/m04.h"
#include "incl/m05.h"
#include "incl/m06.h"
#include "incl/m07.h"
#include "incl/trflst.h"
