// Work files of the beam modules, opened through Openan on the framework's work-file channel in the
// work folder; the lines are those of the run time's text files (CR LF written, LF or CR LF read).
#include "Program/Qel/Qel0123/beamfiles.h"

#include "Library/Msklib/shell/openan.h"
#include "incl/commal.h"

namespace qel {

int open_beam_file(std::string_view name, int &status) {
    const int unit = msk::commal.kanarb;
    msk::Openan(unit, status, int(name.size()), name, 3, 1, 2, 0, 4, 1);
    return status == 0 ? unit : 0;
}

int open_existing_beam_file(std::string_view name, int &status) {
    const int unit = msk::commal.kanarb;
    status = -1; // a missing file is a result, not an error box
    msk::Openan(unit, status, int(name.size()), name, 2, 1, 2, 0, 4, 1);
    return status == 0 ? unit : 0;
}

} // namespace qel
