// The value of a bound cell: the value taken over once and stored with the binding, or the support
// reaction that the bound position exported into its load store.
#include "Library/Msklib/shell/loadbind.h"

#include "Library/Msklib/shell/openan.h"
#include "incl/loadbind.h"
#include "platform/outside/pentavo.h"
#include "platform/runtime/text.h"

namespace msk {

bool bare_position_name(std::string_view cell_name) {
    const std::string_view name = plat::trim(cell_name.substr(0, cell_name.find('\0')));
    return !name.empty() && name.find_first_of("\\/:") == std::string_view::npos && name != "." &&
           name != "..";
}

std::string bound_store_file(std::string_view cell_name) {
    if (!bare_position_name(cell_name))
        return {};
    const auto n = cell_name.find('\0');
    const std::string path = folder_path(2) + std::string(cell_name.substr(0, n));
    std::string file;
    if (plat::Get_Position_File(path, file, 260) <= 0)
        return {};
    return file + ".017";
}

void Lwreak(double &value, int support, int load, int reaction) {
    const long at = loadbind.slot(support, load, reaction);
    if (at < 0)
        return;
    const plat::BindRecord &c = loadbind.cells[static_cast<std::size_t>(at)];
    const int number = rec_int(c, BindField::number);
    if (number == 0)
        return;
    const double factor = rec_real(c, BindField::factor);
    if (number < 0) {
        value = rec_real(c, BindField::value) * factor;
        return;
    }
    // A position renamed or deleted since the binding was made has no store to read.
    const std::string file = bound_store_file(loadbind.names[static_cast<std::size_t>(at)].view());
    if (file.empty()) {
        Lwfehl("Get_Position_File", 17, -4);
        return;
    }
    // A store that cannot give the value (unreadable, saved by the input program without values, or
    // without that reaction any more) leaves the cell without a value, like an empty store: the value
    // passed in is what was typed, not what the bound position now exports.
    int handle = 0;
    if (const int st = plat::LoadSerializeData(1, file, handle); st != 0) {
        Lwfehl("LoadSerializeData", 17, st);
        value = kNoStore;
    } else if (handle == 0) {
        value = kNoStore;
    } else {
        double v = 0.0;
        const int st2 = plat::LoadGetReactionValue(rec_int(c, BindField::store_support),
                                                   rec_int(c, BindField::store_load),
                                                   rec_int(c, BindField::store_reaction), v, handle);
        if (st2 != 0) {
            Lwfehl("LoadGetReactionValue", 20, st2);
            value = kNoStore;
        } else {
            value = factor * v;
        }
    }
    plat::LoadFreeData(handle);
}

} // namespace msk
