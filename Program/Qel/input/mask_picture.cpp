// The mask pictures of the haunch and web-opening masks: shipped metafiles shown in the picture
// area; a missing one is logged instead of ending the program with the input unsaved.
#include "Program/Qel/input/mask_picture.h"

#include "Library/Msklib/metafile/metafile.h"
#include "Program/Qel/Qel0123/services.h"
#include "Program/Qel/input/blocks.h"
#include "platform/runtime/replace_file.h"

#include <filesystem>
#include <string>

namespace qel::input {

void show_mask_picture(std::string_view name, int line, float left, float right, float bottom, float top) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!plat::find_in_folder(fs::current_path(ec), name)) {
        window_line("Bild " + std::string(name) + " fehlt; die Maske bleibt ohne Bild.");
        return;
    }
    ctext.line(line) = name;
    msk::Mzeige(12, name, static_cast<int>(name.size()), 1, left, right, bottom, top);
}

} // namespace qel::input
