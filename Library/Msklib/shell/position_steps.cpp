// The steps that the position main mask, the direct start and the batch mask share: the end of an
// input left with Escape, the work copies and the hand-over of the chosen position.
#include "Library/Msklib/shell/position_steps.h"

#include "Library/Msklib/masks/rdmsk.h"
#include "Library/Msklib/program_hand_ins.h"
#include "Library/Msklib/shell/datu.h"
#include "Library/Msklib/shell/fensub.h"
#include "Library/Msklib/shell/loadbind.h"
#include "Library/Msklib/shell/lstapcom.h"
#include "Library/Msklib/shell/mask.h"
#include "Library/Msklib/shell/openan.h"
#include "Library/Msklib/shell/plsir.h"
#include "incl/commal.h"
#include "incl/compos.h"
#include "incl/comzus.h"
#include "incl/qwmeta.h"
#include "platform/outside/tessal.h"

namespace msk {

void finish_escaped_input() {
    const std::string folder = folder_path(2) + '\0';
    int locked = 0;
    // A lock found here belongs to another user, as the own one does not count. It must stay, so
    // the unlocking is done only in the other branch.
    plat::IsPositionLocked(compos.posnr, locked, folder);
    if (locked != 0) {
        Lwmode(2);
    } else {
        // The question of Tmpsdl is put only when a mask group is set. Its answer 1 runs the save
        // hook first and then Lwmode(0); every other path ends in Lwmode(2).
        if (comzus.maskgroup < 1) {
            Lwmode(2);
        } else if (Tmpsdl() == 1) {
            run_save_hook();
            Lwmode(0);
        } else {
            Lwmode(2);
        }
        plat::UnLockPosition(compos.posnr, folder);
    }
    // An input left without saving must not leave the position claimed: every later save of
    // another user would be refused.
    free_current_claim();
}

void delete_transfer_work_files() {
    for (const char *name : {"arb16", "arb17"}) {
        // Each name gets a fresh status that is not looked at, so a file that is not there does
        // not keep the other from being deleted.
        int st = 0;
        Openan(commal.kandat, st, 5, name, 4, 2, 2, 0, 0, 10);
    }
}

void copy_work_files(int &status) {
    status = 0;
    // The input file comes first: when it fails, no kind flag is set and no further file is
    // touched.
    Ldatena(status);
    if (status != 0)
        return;
    for (int k = 1; k <= std::min(comzus.nkinds, 20); ++k) {
        const int kind = comzus.kinds(k);
        // The flags are a text of 20 characters counted from 1, so the kind is tested before it
        // serves as a place in it.
        if (kind >= 1 && kind <= 20)
            compos.kinds.at(static_cast<std::size_t>(kind)) = '1';
        // For these two kinds the old work copy is deleted before Datu runs, so nothing of an
        // earlier position remains under that name.
        if (kind == 16 || kind == 17) {
            int st = 0;
            const std::string name = work_copy_name(kind);
            Openan(commal.kandat, st, static_cast<int>(name.size()), name, 4, 2, 2, 0, 0, 10);
        }
        int st = 0;
        Datu(compos.posnr, kind, 1, st);
    }
}

void write_current_arbi(const std::string &caller, int folder, const std::string &second) {
    const ShellWork &w = comzus.work;
    ArbiRecord a;
    a.kinds = compos.kinds;
    a.pint = compos.pint;
    a.preal = compos.preal;
    a.posnr = compos.posnr;
    a.text1 = compos.ptext1;
    a.text2 = compos.ptext2;
    a.text34 = compos.ptitel;
    a.pname = compos.pname;
    a.datnam = compos.datnam;
    // The program id comes from the shell's working fields, not from compos.prgid.
    a.prgid = w.code;
    a.search = w.code_index;
    a.version = commal.versio;
    a.title = commal.titel;
    Posnsr(compos.posnr, 2, a.t14a);
    Posnsr(compos.posnr, 3, a.t14b);
    // The first eight characters are the stem with its point: dat0007.001 gives "dat0007.".
    a.stem = std::string(compos.datnam.view().substr(0, 8));
    // An empty text becomes one blank, so record 18 then has length 1. Plsir uses it only when the
    // folder number is outside 1 to 10.
    const std::string text = caller.empty() ? std::string(" ") : caller;
    a.folder = text;
    a.folder_len = static_cast<int>(std::min<std::size_t>(text.size(), 80));
    a.second_text = second;
    a.second_len = static_cast<int>(std::min<std::size_t>(second.size(), 80));
    // Returns only when arbi was written; otherwise Plsir ends the program. With verlfl equal to 1
    // it also releases the position lock.
    Plsir(commal.kanarb, a, folder);
}

void description_to_work_copy() {
    Description &lines = comzus.work.description;
    plat::Text<14> desc;
    Posnsr(compos.posnr, 0, desc);
    int st = 0;
    Dat0(commal.kandat, desc, lines, st, 0);
    Datarw(commal.kandat, lines, st);
    // Only the flags in memory change here. They reach record 1 of arbi when write_current_arbi
    // copies compos.kinds.
    compos.kinds.at(3) = '0';
    compos.kinds.at(7) = '0';
}

void name_field_place(int &col, int &row) {
    // The mask has to be read first, since mskpar then delivers its values. The column is the sum
    // of two of them, the row is one alone.
    rdmsk(kShellMasks, 5);
    row = mskpar(1);
    col = mskpar(2) + mskpar(4);
}

bool write_stapcom_and_lposn(bool title_in_37) {
    StapcomRecord s;
    s.head = qwmeta.kopf;
    s.action = commal.status;
    for (int i = 1; i <= 20; ++i)
        s.values(i) = qwmeta.wert(i);
    s.shell1 = commal.wert1;
    s.shell2 = commal.wert2;
    s.posnr = compos.posnr;
    s.flags = qwmeta.flags;
    s.real1 = qwmeta.breal;
    s.real3 = qwmeta.treal;
    s.pname = compos.pname;
    s.program = commal.prgdat(1);
    s.text1 = compos.ptext1;
    s.text2 = title_in_37 ? plat::Text<50>(commal.titel) : compos.ptext2;
    s.more = qwmeta.wert4;
    int st = 0;
    Openan(commal.kanal, st, 8, "STAPCOM", 2, 1, 2, 0, 1, 10);
    Sstapcom(s, commal.kanal);
    int lst = 0;
    Lposwr(commal.kanal, lst, compos.posnr, compos.pname, compos.ptext1, compos.ptext2, compos.prgid);
    return lst == 0;
}

} // namespace msk
