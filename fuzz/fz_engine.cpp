// The beam engine on an engine input from the data: every run ends in order (record 9999 at the
// worst) and leaves no temporary file.
#include "Program/Qel/engine/engine.h"
#include "Program/Qel/engine/miravo.h"
#include "fuzz/fuzz_support.h"
#include "platform/runtime/program_end.h"

#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    static fuzz::SilentBoxes boxes;
    static const auto dir = [] {
        plat::set_box_presenter(&boxes);
        return fuzz::scratch("engine");
    }();
    const std::string params = std::string("POS.MRV   ") + std::string(57, ' ') + " 2\n";
    if (plat::replace_file(dir / "MIRAVOEA.DAT", params) != 0 ||
        plat::replace_file(dir / "POS.MRV", fuzz::bytes(data, size)) != 0)
        return 0;
    miravo::Engine e;
    e.argum.folder = dir.string();
    try {
        miravo::Miravo(e);
    } catch (const plat::ProgramEnd &) {
    }
    for (const auto &entry : std::filesystem::directory_iterator(dir))
        if (entry.path().extension() == ".neu")
            fuzz::broken("a temporary file was left");
    return 0;
}
