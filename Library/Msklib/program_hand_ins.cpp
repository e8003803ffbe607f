/*
 * Keeps the hand-ins in one shared instance, built on first use.
 */
#include "Library/Msklib/program_hand_ins.h"

namespace msk {

ProgramHandIns &program_hand_ins() {
    static ProgramHandIns h;
    return h;
}

void reset_program_hand_ins() {
    program_hand_ins() = {};
}

void run_save_hook() {
    // An empty std::function is skipped, since calling it would throw std::bad_function_call.
    if (const auto &hook = program_hand_ins().save_hook)
        hook();
}

} // namespace msk
