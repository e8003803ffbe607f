// Presence of the hand-over files of the first stage in the work folder.
#include "tovu/stage2/missing.h"

#include "Library/Msklib/shell/openan.h"
#include "incl/tovucm.h"
#include "incl/tvdatei.h"
#include "tovu/program/meldung.h"

#include <string>

namespace tovu {

bool hand_over_present(std::string_view name) {
    int status = 0;
    msk::Openan(tovucm.KANAL(4), status, static_cast<int>(name.size()), name, 5, 2, 2, 0, tvdatei.IORDN, 0);
    if (status == 1)
        return true;
    show_file_error("Datei " + std::string(name) +
                    " fehlt: die Bauphasen haben ihre Ergebnisse nicht übergeben");
    return false;
}

} // namespace tovu
