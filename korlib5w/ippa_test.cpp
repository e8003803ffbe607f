// The default save hook: the window's save command makes an interim save of the position, which
// marks its row; the flag is down again afterwards.
#include "korlib5w/ippa.h"

#include "Library/Msklib/program_hand_ins.h"
#include "Library/Msklib/shell/datu.h"
#include "Library/Msklib/shell/plsir.h"
#include "Library/Msklib/testing/shell_testing.h"
#include "incl/commal.h"
#include "incl/compos.h"
#include "incl/comzus.h"

namespace {

using msk::test::ShellTree;

class SaveHook : public ShellTree {};

TEST_F(SaveHook, InterimSaveThroughTheWindowsSaveCommand) {
    std::string row(400, ' ');
    row.replace(0, 20, std::string(20, '0'));
    row.replace(345, 16, "P1              ");
    row.replace(361, 5, "Q.120");
    spit(project() / "PLANN", row);
    msk::plannf();
    msk::commal.prgids.fill(plat::Text<5>("Q.120"));
    msk::compos.posnr = 1;
    msk::ArbiRecord a;
    a.kinds = "10000000000000000000";
    a.posnr = 1;
    a.pname = "P1";
    a.prgid = "Q.120";
    a.search = 1;
    msk::Posnsr(1, 1, a.datnam);
    msk::Plsir(7, a, 2);
    spit(work() / "arb1", "Eingabe\r\n");
    spit(work() / "arb0", "\r\n");
    msk::comzus.maskgroup = 0;

    kor::install_default_save_hook();
    msk::run_save_hook();
    EXPECT_EQ(slurp(project() / "PLANN").substr(85, 10), "    0    1") << "integer 15 marks the interim save";
    EXPECT_EQ(slurp(project() / "dat0001.001"), "Eingabe\r\n");
    EXPECT_EQ(msk::comzus.interim, 0);
}

} // namespace
