// The framework's services for the shared beam modules: window lines go to the run log and the
// error output, bound values come from the framework's binding table.
#include "Program/Qel/Qel0123/services.h"

#include "Library/Msklib/shell/chaist.h"
#include "Library/Msklib/shell/loadbind.h"
#include "incl/qwmeta.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/cp850_literal.h"
#include "platform/runtime/guarded.h"
#include "platform/runtime/message.h"
#include "platform/runtime/program_end.h"
#include "platform/runtime/text.h"

#include <cstdio>

namespace qel {

using namespace plat::literals;

void window_line(std::string_view line) {
    plat::run_log(line);
    const std::string u = plat::cp850_to_utf8(line);
    std::fprintf(stderr, "%s\n", u.c_str());
}

void stdout_line(std::string_view line) {
    const std::string u = plat::cp850_to_utf8(line);
    std::fprintf(stdout, "%s\n", u.c_str());
}

void show_help(int number) {
    std::fprintf(stderr, "Hilfetext RUVO1 %d\n", number);
}

// A batch run goes on with the batch controller, any other run returns to the project manager.
std::string failure_target() {
    return msk::qwmeta.wert(3) == 2 ? "STAPEL" : "ENDE";
}

int load_transfer_switch = 0;

// A bound load whose position exported nothing has no value: the beam is not calculated with the
// marker as a load.
void bound_value(double &value, int support, int load, int reaction) {
    msk::Lwreak(value, support, load, reaction);
    if (value == msk::kNoStore) {
        plat::message_box("Lastübernahme: Die gebundene Position hat keine Lasten gespeichert "
                          "- Wert nicht vorhanden."_cp850,
                          "Bemerkung", plat::BoxIcon::Warning);
        end_after_failure(std::string("Lastübernahme: Wert nicht vorhanden"_cp850));
    }
}

void end_after_failure(const std::string &reason) {
    msk::Lwverw();
    msk::Prgend();
    msk::chain_after_failure(plat::Text<30>(failure_target()), plat::kExitFault, reason);
}

} // namespace qel
