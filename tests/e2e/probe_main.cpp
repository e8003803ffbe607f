// A small program of the suite's shell for the scenario tests: it starts up, takes over the position
// from "arbi", copies its input file, writes a print list, hands the position on and chains. The
// first probe writes the version and hands a position to the second.
#include "Library/Msklib/shell/chaist.h"
#include "Library/Msklib/shell/datu.h"
#include "Library/Msklib/shell/inialr.h"
#include "Library/Msklib/shell/openan.h"
#include "Library/Msklib/shell/plsir.h"
#include "Library/Msklib/shell/zeilzn.h"
#include "incl/allgpf.h"
#include "incl/comdru.h"
#include "incl/commal.h"
#include "incl/compos.h"
#include "incl/mskrun.h"
#include "platform/outside/tessal.h"
#include "platform/runtime/channel.h"
#include "platform/runtime/cp850_literal.h"

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

using namespace plat::literals;

std::string env_or(const char *name, const char *fallback) {
    const char *v = std::getenv(name);
    return v && *v ? v : fallback;
}

void probe() {
    plat::Arr<plat::Text<12>, 5> files;
    files(1) = "PROBE1";
    files(2) = "PROBE2";
    plat::Arr<plat::Text<5>, 5> ids;
    ids.fill(plat::Text<5>("Q.065"));
#ifdef PROBE_WRITES_VERSION
    const plat::Text<5> version("4.50p");
#else
    const plat::Text<5> version("");
#endif
    msk::Inialr(16, 10, 0, 0, 16, plat::Text<5>("Q.065"), files, plat::Text<50>("STAHLBETONTRÄGER"_cp850), 7,
                plat::Text<8>("RECHNEN"), version, plat::Text<10>("30.04.1994"), ids, 0, 2);
    {
        std::ofstream out("probe.out", std::ios::binary | std::ios::trunc);
        out << "CAPTION=" << msk::mskrun.caption << "\nVERSION=" << msk::commal.versio.view()
            << "\nFUSS1=" << msk::comdru.fuss(1).view() << "\nFUSS2=" << msk::comdru.fuss(2).view() << "\n";
    }
    if (env_or("PROBE_MODE", "") == "start")
        msk::Chai30(plat::Text<30>("ENDE"));

    msk::ArbiRecord arbi;
#ifdef PROBE_WRITES_VERSION
    // Hand position 1 on to the next program.
    arbi.posnr = std::atoi(env_or("PROBE_POSITION", "1").c_str());
    arbi.pname = env_or("PROBE_NAME", "P1");
    arbi.prgid = "Q.065";
    arbi.kinds = "10100000000000000000";
    msk::Posnsr(arbi.posnr, 1, arbi.datnam);
    msk::Plsir(3, arbi, 2);
    msk::Chai30(plat::Text<30>(env_or("PROBE_NEXT", "PROBE2")));
#else
    msk::Pllir(3, arbi);
    msk::compos.posnr = arbi.posnr;
    msk::compos.pname = arbi.pname;
    msk::compos.prgid = arbi.prgid;
    int st = 0;
    msk::Ldatena(st);
    // The print list of the position, kind 3 in the project folder.
    int r = 0, ch = 0;
    msk::Zeilzn(12, 1, r, 0, "");
    msk::Zeilzn(5, -1, ch, 0, "");
    plat::Text<14> dat;
    msk::Posnsr(msk::compos.posnr, 3, dat);
    st = 0;
    msk::Openan(ch, st, 11, dat, 3, 1, 2, 0, 2, 10);
    msk::Potxa(st, 10, 0, 0, "");
    msk::Fnwz7(24, "ERGEBNIS DER PROBE      ");
    msk::Zeilzn(30, 0, r, 10, "PROBE ENDE");
    msk::Closan(ch, st);
    msk::Plsir(3, arbi, 2);
    msk::Chai30(plat::Text<30>(env_or("PROBE_NEXT", "ENDE")));
#endif
}

} // namespace

int main() {
    return plat::run_program(probe);
}
