// The beam engine run in a folder of the harness: its run parameters naming "POS.MRV" with the
// listing to a file, the engine input as given.
#pragma once

#include "Program/Qel/engine/engine.h"
#include "Program/Qel/engine/miravo.h"
#include "fuzz/fuzz_support.h"
#include "platform/runtime/program_end.h"

#include <filesystem>

namespace fuzz {

// Runs the engine on the input in `dir`; false when the files cannot be written.
inline bool run_engine(const std::filesystem::path &dir, std::string_view input) {
    const std::string params = std::string("POS.MRV   ") + std::string(57, ' ') + " 2\n";
    if (plat::replace_file(dir / "MIRAVOEA.DAT", params) != 0 ||
        plat::replace_file(dir / "POS.MRV", input) != 0)
        return false;
    miravo::Engine e;
    e.argum.folder = dir.string();
    try {
        miravo::Miravo(e);
    } catch (const plat::ProgramEnd &) {
    }
    return true;
}

} // namespace fuzz
