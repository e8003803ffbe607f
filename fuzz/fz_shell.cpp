// The shell's hand-over files from the data, in an environment made by the set-up tool: the
// position hand-over, the batch file, the last position, the control values and the settings
// table are read without a crash, and a damaged file ends the program in order.
#include "Library/Msklib/shell/lbconf.h"
#include "Library/Msklib/shell/lstapcom.h"
#include "Library/Msklib/shell/plsir.h"
#include "fuzz/fuzz_tree.h"
#include "incl/commal.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const auto work = fuzz::tree("shell").work;
    const std::string_view in = fuzz::bytes(data, size);
    const std::string kept = plat::slurp(work / "bconf").value_or("");
    for (const char *name : {"arbi", "stapcom", "steuern", "bconf"}) {
        if (plat::replace_file(work / name, in) != 0)
            return 0;
    }
    msk::commal.verlfl = 0;
    fuzz::guarded([] {
        msk::ArbiRecord rec;
        msk::Pllir(3, rec);
    });
    fuzz::guarded([] {
        msk::StapcomRecord rec;
        msk::Lstapcom(rec, 3);
    });
    fuzz::guarded([] {
        int v1 = 0, v2 = 0, v3 = 0, v4 = 0, v5 = 0;
        msk::Lsteun(v1, v2, v5, v3, v4, 3);
    });
    fuzz::guarded([] {
        int st = 0;
        msk::Lbconf(st, 3, 0);
    });
    plat::replace_file(work / "bconf", kept);
    return 0;
}
