// The shared blocks of the shell: folder table, program constants, folder numbers, current position,
// batch state and print header of the running program.
#include "incl/allgpf.h"
#include "incl/comdru.h"
#include "incl/comfilgr.h"
#include "incl/commal.h"
#include "incl/compos.h"
#include "incl/qwmeta.h"

namespace msk {

Allgpf allgpf;
Commal commal;
Comfilgr comfilgr;
Compos compos;
Qwmeta qwmeta;
Comdru comdru;

} // namespace msk
