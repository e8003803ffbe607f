// The shared data blocks of one continuous beam, m02 to m07, and the work block of the load list.
// They are zero when a program starts and live for its whole run; the reset beside them.
#include "Program/Qel/Qel0123/blocks.h"

#include "Program/Qel/Qel0123/ardtxt.h"
#include "Program/Qel/Qel0123/atxte.h"
#include "Program/Qel/Qel0123/pentavo.h"
#include "Program/Qel/Qel0123/services.h"
#include "Program/Qel/Qel0123/wrdat.h"
#include "incl/m02.h"
#include "incl/m03.h"
#include "incl/m04.h"
#include "incl/m05.h"
#include "incl/m06.h"
#include "incl/m07.h"
#include "incl/trflst.h"
#include "platform/runtime/channel.h"

#include "platform/runtime/bounds.h"

namespace qel {

M02 m02;
M03 m03;
M04 m04;
M05 m05;
M06 m06;
M07 m07;
Trflstblk trflst;

void reset_qel0123_blocks() {
    m02 = {};
    m03 = {};
    m04 = {};
    m05 = {};
    m06 = {};
    m07 = {};
    trflst = {};
}

void reset_qel0123_state() {
    reset_qel0123_blocks();
    reset_ardcom();
    reset_lwcom();
    echo = EchoWork{};
    last_read = LastRead{};
    load_transfer_switch = 0;
    plat::channels().close_all(); // the beam files are channels of the run time's table
}

float &M03::dim(int k, int j) {
    plat::check_index(j, 1, 11, "Querschnittswert");
    plat::Arr<float, 17> *const order[11] = {&b0,      &d,        &t_top,    &t_bot, &b_top, &b_bot,
                                             &inertia, &edge_bot, &edge_top, &proj1, &proj2};
    return (*order[j - 1])(k);
}

float M03::dim(int k, int j) const {
    return const_cast<M03 *>(this)->dim(k, j);
}

} // namespace qel
