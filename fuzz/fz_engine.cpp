// The beam engine on an engine input from the data: every run ends in order (record 9999 at the
// worst) and leaves no temporary file.
#include "fuzz/fuzz_engine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    static fuzz::SilentBoxes boxes;
    static const auto dir = [] {
        plat::set_box_presenter(&boxes);
        return fuzz::scratch("engine");
    }();
    if (!fuzz::run_engine(dir, fuzz::bytes(data, size)))
        return 0;
    for (const auto &entry : std::filesystem::directory_iterator(dir))
        if (entry.path().extension() == ".neu")
            fuzz::broken("a temporary file was left");
    return 0;
}
