// The default save hook: an interim save of the current position through the framework's save.
#include "korlib5w/ippa.h"

#include "Library/Msklib/program_hand_ins.h"
#include "Library/Msklib/shell/mask.h"
#include "incl/comzus.h"

namespace kor {

void Ippa() {
    msk::comzus.interim = 1;
    int status = 0;
    msk::Pabspr(status);
    msk::comzus.interim = 0;
}

void install_default_save_hook() {
    msk::program_hand_ins().save_hook = [] { Ippa(); };
}

} // namespace kor
