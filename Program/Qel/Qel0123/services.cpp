// Default services for the shared beam modules: messages go to the error output, the load-transfer
// calls reach the framework's binding table.
#include "Program/Qel/Qel0123/services.h"

#include "Library/Msklib/shell/chaist.h"
#include "Library/Msklib/shell/loadbind.h"
#include "incl/qwmeta.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/cp850_literal.h"
#include "platform/runtime/message.h"
#include "platform/runtime/program_end.h"
#include "platform/runtime/text.h"

#include <cstdio>

namespace qel {

using namespace plat::literals;

namespace {

BeamHooks make_defaults() {
    BeamHooks h;
    h.lwinit = [](int flag, int s, int l, int r) { msk::Lwinit(flag, s, l, r); };
    // A bound load whose position exported nothing has no value: the beam is not calculated with
    // the marker as a load.
    h.lwreak = [](double &v, int s, int l, int r) {
        msk::Lwreak(v, s, l, r);
        if (v == msk::kNoStore) {
            plat::message_box("Lastübernahme: Die gebundene Position hat keine Lasten gespeichert "
                              "- Wert nicht vorhanden."_cp850,
                              "Bemerkung", plat::BoxIcon::Warning);
            end_after_failure(std::string("Lastübernahme: Wert nicht vorhanden"_cp850));
        }
    };
    return h;
}

BeamHooks &hooks_instance() {
    static BeamHooks h = make_defaults();
    return h;
}

} // namespace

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

BeamHooks &beam_hooks() {
    return hooks_instance();
}

void reset_beam_hooks() {
    hooks_instance() = make_defaults();
}

void end_after_failure(const std::string &reason) {
    msk::Lwverw();
    msk::Prgend();
    const std::string target = failure_target();
    try {
        msk::Chai30(plat::Text<30>(target));
    } catch (plat::ProgramEnd &end) {
        // The chaining ends the program; what ended it is the failure, not a normal program end.
        end.reason = reason;
        throw;
    }
    throw plat::ProgramEnd(1, target, reason); // a chaining that came back
}

} // namespace qel
