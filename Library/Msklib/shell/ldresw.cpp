// Early binding of the program window: fetches the window handles and loads the resource library
// before the start-up, and lets the window glue store them without subclassing yet.
#include "fensub.h"
#include "iniqwwin.h"
#include "vemres.h"

#include "incl/vem_mqw.h"

namespace msk {

void Ldresw() {
    if (vem_mqw.frame == 0) {
        vem_mqw.frame = 1;
        vem_mqw.child = 2;
    }
    if (vem_mqw.reslib == 0)
        vem_mqw.reslib = load_resource_library("vem_res.dll");
    Fensub(vem_mqw.frame, vem_mqw.child, vem_mqw.reslib, 0, 0, 0, 0, plat::Text<6>(), std::string());
}

} // namespace msk
