// Metafiles from the data, as the picture tool plays them and as a mask shows its picture (the
// viewer reading the file, the settings and the font in the work folder): both end without a fault
// on a screen of 640 x 350.
#include "Library/Msklib/masks/window_calls.h"
#include "Library/Msklib/metafile/bsview.h"
#include "Library/Msklib/metafile/metafile.h"
#include "Library/Msklib/metafile/zgra.h"
#include "fuzz/fuzz_tree.h"
#include "incl/bsaus.h"
#include "platform/screen/surface.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const fuzz::Tree &t = fuzz::tree("metafile");
    static plat::Surface surface(640, 350);
    static const std::string font = plat::slurp(t.work / "ZGRA.DAT").value_or("");
    fuzz::reset_shell();
    msk::set_screen(&surface);
    const std::string_view in = fuzz::bytes(data, size);
    fuzz::guarded([&] {
        // the picture tool: settings of its own, the lines read before
        msk::read_zgra_words(font, msk::bsaus.font);
        std::vector<std::string> bconf(14, "0");
        bconf[1] = "24.0 18.0";
        bconf[2] = "0 349 639 0";
        bconf[3] = "0.729";
        bconf[4] = "1 25 80 1 25 80";
        bconf[13] = "1 1 0 0 0 0";
        msk::settings_from_lines(bconf);
        msk::bsausg_start("BILD");
        msk::bsmeta_play(msk::split_lines(in));
    });
    if (plat::replace_file(t.work / "QELRG.003", in) != 0)
        return 0;
    fuzz::guarded([] { msk::Mzeige(12, "QELRG.003", 9, 1, 1.0f, 0.0f, 1.0f, 16.0f); });
    msk::set_screen(nullptr);
    return 0;
}
