// Saved output options "RUVAUS.DFT": four free-format records (flag, the two output modes, the text
// selections, the graphics selections). New inputs take them over when the flag is 1.
#include "Program/Qel/Qel0123/rddfts.h"

#include "Library/Msklib/shell/loadbind.h"
#include "Program/Qel/Qel0123/beamfiles.h"
#include "Program/Qel/Qel0123/freerec.h"
#include "Program/Qel/Qel0123/services.h"
#include "Program/Qel/Qel0123/wrdat.h"
#include "incl/m07.h"
#include "platform/runtime/channel.h"

#include <memory>

namespace qel {

void Ruvaus(int &mode) {
    if (mode == 1 && load_transfer_switch != 0)
        msk::Lwinit(0, 42, 5, 2);

    // The options are written as a new file beside the old one, which they replace only when all
    // four records were written.
    int status = 0;
    std::shared_ptr<plat::MemoryFile> fresh;
    const int unit = mode == 1 ? open_existing_beam_file("RUVAUS.DFT", status) : open_fresh_work_file(fresh);
    if (mode == 1 && unit == 0) {
        // No options saved yet: a new input keeps the defaults, and no empty file is left behind.
        m07.saved_flag = 0;
        window_line("RUVAUS.DFT nicht vorhanden: Ausgabeoptionen nach Voreinstellung");
        return;
    }
    if (!plat::channels().is_open(unit))
        return;

    int kread = 0;
    int kwrite = 0;
    int st = 0;
    if (mode == 1) {
        RecordReader in(unit);
        kread = 1;
        st = in.read({m07.saved_flag});
        int text_mode = m07.text_mode;
        int graph_mode = m07.graph_mode;
        if (st == 0)
            st = in.read({text_mode, graph_mode});
        if (st == 0 && m07.saved_flag == 1) {
            m07.text_mode = text_mode;
            m07.graph_mode = graph_mode;
            kread = 2;
            st = in.read({m07.text_sel});
            if (st == 0) {
                kread = 3;
                st = in.read({m07.graph_sel});
            }
        }
    } else {
        RecordWriter out(unit);
        kwrite = 1;
        st = out.write({m07.saved_flag});
        if (st <= 0) {
            kwrite = 2;
            st = out.write({m07.text_mode, m07.graph_mode});
        }
        if (st <= 0) {
            kwrite = 3;
            st = out.write({m07.text_sel});
        }
        if (st <= 0) {
            kwrite = 4;
            st = out.write({m07.graph_sel});
        }
    }
    const int cst = plat::channels().close(unit);
    if (st <= 0 && cst > 0)
        st = cst;
    if (mode != 1)
        st = replace_work_file(*fresh, "RUVAUS.DFT", st > 0 ? st : 0);
    if (st == plat::kIoEof)
        window_line(free_line({"DATEIENDE VON RUVAUS.DFT VOR ENDE DES LESENS ERREICHT"}));
    if (st > 0 || st == plat::kIoEof)
        window_line(free_line({"LESE/SCHREIBFEHLER KREAD= ", kread, "KWRITE= ", kwrite}));
}

} // namespace qel
