// Settings files of damaged text: lookups end, a written value reads back and another key keeps
// its value.
#include "fuzz/fuzz_support.h"
#include "platform/runtime/ini.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    static const auto dir = fuzz::scratch("ini");
    const auto file = dir / "vemtrax.ini";
    if (plat::replace_file(file, fuzz::bytes(data, size)) != 0)
        return 0;
    const std::string other = plat::ini_get_string(file, "Graphic", "Res", "<keiner>");
    plat::ini_get_int(file, "Bueroname", "Fuss1", 7);
    if (!plat::ini_write_string(file, "Graphic", "xpixels", "640"))
        return 0;
    if (plat::ini_get_string(file, "Graphic", "xpixels", "") != "640")
        fuzz::broken("written value does not read back");
    if (plat::ini_get_string(file, "Graphic", "Res", "<keiner>") != other)
        fuzz::broken("another key changed");
    return 0;
}
