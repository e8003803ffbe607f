// The blocks the framework owns, defined here and nowhere else, and the one reset of the framework's
// state. A new block is defined and reset in this file.
#include "Library/Msklib/blocks.h"

#include "Library/Msklib/masks/window_calls.h"
#include "Library/Msklib/program_hand_ins.h"
#include "Library/Msklib/shell/fensub.h"
#include "Library/Msklib/shell/loadmenu.h"
#include "Library/Msklib/shell/vemres.h"
#include "incl/allgpf.h"
#include "incl/bconf.h"
#include "incl/bsaus.h"
#include "incl/comdru.h"
#include "incl/comfilgr.h"
#include "incl/commal.h"
#include "incl/compos.h"
#include "incl/comzus.h"
#include "incl/dlgbuf.h"
#include "incl/loadbind.h"
#include "incl/loadmenu.h"
#include "incl/maske.h"
#include "incl/metcom.h"
#include "incl/mpull.h"
#include "incl/mskcom.h"
#include "incl/mskrun.h"
#include "incl/ogracom.h"
#include "incl/plann.h"
#include "incl/qwmeta.h"
#include "incl/rdmsk.h"
#include "incl/tabelle.h"
#include "incl/vem_mqw.h"
#include "incl/vem_pos.h"
#include "platform/outside/outside_run.h"

namespace msk {

// Shell: folder table, settings table, program constants, folder numbers, current position, batch
// state, print header, position fields, position list, the mask element kept for the print list
// and the lists of the last mask read.
Allgpf allgpf;
Bconf bconf;
Commal commal;
Comfilgr comfilgr;
Compos compos;
Comzus comzus;
Qwmeta qwmeta;
Comdru comdru;
VemPos vem_pos;
Plann plann;
Rdmsk rdmsk_block;
Rdpull rdpull_block;
// Load transfer: the binding table of the current position and the binding dialog's copy.
LoadBind loadbind;
LoadMenu loadmenu;
// Window: handles, screen class, fonts and text-screen geometry.
VemMqw vem_mqw;
// Mask library: mask state, field-editor state and the pull-down list of the current field.
Maske maske;
Mskcom mskcom;
Mpull mpull;
Tabelle tabelle_block;
// What the routines keep between calls.
MskRun mskrun;
// Pictures: writer state, screen drawing mode, full-window viewer, the picture dialog's lines.
Metcom metcom;
Ogracom ogracom;
Bsaus bsaus;
Dlgbuf dlgbuf;
// The load-transfer dialog's copy of the binding being edited.
LwDialogSide lwdialog;

void reset_msklib_state() {
    allgpf = {};
    bconf = {};
    commal = {};
    comfilgr = {};
    compos = {};
    comzus = {};
    qwmeta = {};
    comdru = {};
    vem_pos = {};
    plann = {};
    rdmsk_block = {};
    rdpull_block = {};
    loadbind = {};
    loadmenu = {};
    lwdialog = {};
    plat::LoadBindFree();
    vem_mqw = {};
    maske = {};
    mskcom = {};
    mpull = {};
    tabelle_block = {};
    mskrun = {};
    metcom = {};
    ogracom = {};
    bsaus = {};
    dlgbuf = {};
    reset_window_glue();
    free_resource_library(1);
    reset_window_calls();
    reset_program_hand_ins();
    plat::reset_outside_run();
}

} // namespace msk
