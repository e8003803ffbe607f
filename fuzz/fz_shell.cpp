// The shell's hand-over files from the data, in an environment made by the set-up tool: the
// position hand-over, the batch file, the last position, the control values and the settings
// table are read without a crash, and a damaged file ends the program in order.
#include "Library/Msklib/shell/lbconf.h"
#include "Library/Msklib/shell/lstapcom.h"
#include "Library/Msklib/shell/plsir.h"
#include "environment/setup/project_setup.h"
#include "fuzz/fuzz_support.h"
#include "incl/allgpf.h"
#include "incl/commal.h"
#include "platform/runtime/channel.h"
#include "platform/runtime/host_path.h"
#include "platform/runtime/program_end.h"

#include <filesystem>

namespace {

std::filesystem::path set_up() {
    static fuzz::SilentBoxes boxes;
    plat::set_box_presenter(&boxes);
    const auto root = fuzz::scratch("shell");
    env::SetupOptions o;
    o.root = root;
    o.chain_mode = "log";
    env::create_environment(o);
    std::string message;
    env::add_position(root, "P1", "Q.065", message);
    plat::set_suite_config(plat::parse_suite_config(plat::slurp(env::config_file(root)).value_or(""), root));
    const std::string folders[] = {"C:\\VEMTRAX\\P1W\\", "C:\\VEMTRAX\\W1\\D1\\", "", "C:\\VEMTRAX\\P1W\\"};
    for (int n = 1; n <= 4; ++n) {
        msk::allgpf.pfad(n) = folders[n - 1];
        msk::allgpf.lpfad(n) = static_cast<std::int16_t>(folders[n - 1].size());
    }
    return root / "c" / "VEMTRAX" / "P1W";
}

template <class F> void guarded(F f) {
    try {
        f();
    } catch (const plat::ProgramEnd &) {
    } catch (const plat::IndexError &) {
    }
    plat::channels().close_all();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    static const auto work = set_up();
    const std::string_view in = fuzz::bytes(data, size);
    const std::string kept = plat::slurp(work / "bconf").value_or("");
    for (const char *name : {"arbi", "stapcom", "steuern", "bconf"}) {
        if (plat::replace_file(work / name, in) != 0)
            return 0;
    }
    msk::commal.verlfl = 0;
    guarded([] {
        msk::ArbiRecord rec;
        msk::Pllir(3, rec);
    });
    guarded([] {
        msk::StapcomRecord rec;
        msk::Lstapcom(rec, 3);
    });
    guarded([] {
        int v1 = 0, v2 = 0, v3 = 0, v4 = 0, v5 = 0;
        msk::Lsteun(v1, v2, v5, v3, v4, 3);
    });
    guarded([] {
        int st = 0;
        msk::Lbconf(st, 3, 0);
    });
    plat::replace_file(work / "bconf", kept);
    return 0;
}
