// The input program of the continuous beam: it binds the window, starts up with the shell, lets the
// position shell choose a position and what to do with it, runs the mask sequence or the print of
// the input, saves the position, and hands on to the next program.
#include "Program/Qel/input/ruvo1.h"

#include "Library/Msklib/program_hand_ins.h"
#include "Library/Msklib/shell/chaist.h"
#include "Library/Msklib/shell/datu.h"
#include "Library/Msklib/shell/inialr.h"
#include "Library/Msklib/shell/iniqwwin.h"
#include "Library/Msklib/shell/laenge.h"
#include "Library/Msklib/shell/listing_pager.h"
#include "Library/Msklib/shell/mask.h"
#include "Library/Msklib/shell/openan.h"
#include "Library/Msklib/shell/plsir.h"
#include "Library/Msklib/shell/zeilzn.h"
#include "Program/Qel/Qel0123/atxte1.h"
#include "Program/Qel/Qel0123/atxte2.h"
#include "Program/Qel/Qel0123/services.h"
#include "Program/Qel/Qel0123/wrdat.h"
#include "Program/Qel/input/masks.h"
#include "Program/Qel/input/savecheck.h"
#include "incl/commal.h"
#include "incl/compos.h"
#include "incl/comzus.h"
#include "incl/qwmeta.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/cp850_literal.h"
#include "platform/runtime/message.h"
#include "platform/runtime/program_end.h"

namespace qel::input {

using namespace plat::literals;

namespace {

const plat::Text<50> kTitle("STAHLBETONTRÄGER"_cp850);

void start_up() {
    plat::Arr<plat::Text<12>, 5> files;
    files(1) = "RUVO1.EXE";
    files(2) = "RUVO4.EXE";
    plat::Arr<plat::Text<5>, 5> codes;
    codes.fill(plat::Text<5>("Q.065"));
    msk::commal.versio = "4.50p";
    msk::Ldresw();
    msk::Inialr(16, 10, 0, 0, 16, plat::Text<5>("Q.065"), files, kTitle, 7, plat::Text<8>("RECHNEN"),
                msk::commal.versio, plat::Text<10>("30.04.1994"), codes, 0, 2);
}

} // namespace

void print_input() {
    msk::take_handed_position(msk::commal.kanal);

    int result = 0, channel = 0;
    msk::Zeilzn(12, 1, result, 0, "");
    msk::Zeilzn(5, -1, channel, 0, "");
    // The 16-bit word after the position number in the position record.
    msk::compos.pint(1) = 0;
    plat::Text<14> print_list;
    msk::Posnsr(msk::compos.posnr, 3, print_list);
    int status = 0;
    msk::Openan(channel, status, 11, print_list, 3, 1, 2, 0, 2, 10);

    int work = msk::commal.kanarb;
    status = 0;
    msk::Openan(work, status, 4, "ARB1", 3, 1, 2, 0, 4, 1);
    Rddat(work, status);

    msk::Potxa(status, 10, 1, 16, kTitle.view().substr(0, 16));
    const plat::Text<8> prefix("");
    Atxte1(channel, prefix);
    Atxte2(channel, prefix);
    msk::Zeilzn(2, 0, result, 1, " ");
    msk::Closat(channel, status, 0);
    msk::Zeilzn(12, 0, result, 0, "");
}

void Ippa() {
    msk::comzus.interim = 1;
    // The file holds the model as the masks would leave it, not a half-tidied one.
    int status = 0;
    write_prepared_copy(status);
    int save_status = 0;
    msk::Pabspr(save_status);
    msk::comzus.interim = 0;
}

void Ruvo1(const std::vector<std::string> &args) {
    const bool with_position = args.size() == 1;
    plat::Text<16> start_name;
    if (with_position) {
        // A name the position list cannot hold is refused, never cut to another one.
        if (plat::utf8_to_cp850(args[0]).size() > start_name.size()) {
            plat::message_box("Der Positionsname " + plat::utf8_to_cp850(args[0]) + " ist l\x84nger als " +
                                  std::to_string(start_name.size()) + " Zeichen.",
                              "Fehler", plat::BoxIcon::Error);
            throw plat::ProgramEnd(2, "", "Positionsname zu lang");
        }
        start_name = std::string_view(args[0]);
    }

    // The window set-up reads the arguments (a batch print run on the named position).
    msk::program_hand_ins().arguments = args;
    start_up();
    msk::program_hand_ins().save_hook = [] { Ippa(); };

    plat::Text<30> next;
    for (;;) {
        // The binding table and the load store go with the input file; reading the input binds it.
        msk::comzus.nkinds = 2;
        msk::comzus.kinds(1) = 16;
        msk::comzus.kinds(2) = 17;
        msk::comzus.lwswitch = 1;
        load_transfer_switch = 1;
        if (with_position) {
            msk::commal.status = 3;
            msk::Modifi(start_name);
        } else {
            msk::Mask();
        }
        const int state = msk::commal.status;
        // A direct start on a position without input gives it its first input.
        const bool first_input = with_position && state == 1 && msk::qwmeta.zweit != 1;
        if (state == 0) {
            next = "START";
            break;
        }
        if (state >= 1 && state <= 3) {
            Trmsk();
            if (msk::commal.iexit == 3 || msk::commal.iexit == 5)
                continue;
            int status = 0;
            msk::Pabspr(status);
            if ((state == 3 || first_input) && with_position) {
                next = " ";
                break;
            }
            continue;
        }
        if (state == 5) {
            print_input();
            // Asked for from the main mask, the printed input is paged through in the window.
            if (!with_position) {
                msk::page_print_list(msk::compos.posnr, msk::trim(msk::compos.pname.view()));
                continue;
            }
            next = "AUSG.EXE";
            break;
        }
    }
    msk::Prgend();
    msk::Chai30(next);
}

} // namespace qel::input
