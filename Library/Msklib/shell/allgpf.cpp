// The shared blocks of the shell: folder table, settings table, program constants, folder numbers,
// current position, batch state, print header, position fields and position list of the program.
#include "incl/allgpf.h"
#include "incl/bconf.h"
#include "incl/comdru.h"
#include "incl/comfilgr.h"
#include "incl/commal.h"
#include "incl/compos.h"
#include "incl/plann.h"
#include "incl/qwmeta.h"
#include "incl/vem_pos.h"

namespace msk {

Allgpf allgpf;
Bconf bconf;
Commal commal;
Comfilgr comfilgr;
Compos compos;
Qwmeta qwmeta;
Comdru comdru;
VemPos vem_pos;
Plann plann;

} // namespace msk
