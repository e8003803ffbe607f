// Loading the stroke font of the screen drawing mode from "ZGRA.DAT" in the current folder, read
// as the three framed records of the file.
#include "Library/Msklib/metafile/metafile.h"
#include "Library/Msklib/metafile/zgra.h"

#include "Library/Msklib/shell/openan.h"
#include "incl/ogracom.h"
#include "platform/runtime/channel.h"
#include "platform/runtime/cp850_literal.h"
#include "platform/runtime/folder_names.h"
#include "platform/runtime/host_path.h"
#include "platform/runtime/message.h"

#include <filesystem>
#include <optional>

namespace msk {

using namespace plat::literals;

namespace {

template <class A> bool read_words(int channel, A &arr) {
    std::string bytes;
    if (plat::channels().read_record(channel, bytes) != 0)
        return false;
    plat::RecordIn in(bytes);
    in.items(arr);
    return in.ok();
}

// The font read last, kept while its file is the same and unchanged: a program draws many pictures.
struct KeptFont {
    std::filesystem::path file;
    plat::ChangeStamp stamp;
    StrokeFont font;
};
std::optional<KeptFont> kept_font;

// The font file's host path and stamp, when it is a plain file there.
std::optional<KeptFont> font_file() {
    std::filesystem::path host;
    if (plat::map_legacy_path("ZGRA.DAT", host) != 0)
        return std::nullopt;
    const auto stamp = plat::file_stamp(host);
    if (!stamp)
        return std::nullopt;
    return KeptFont{host, *stamp, {}};
}

} // namespace

bool Oinioli() {
    // taken before the read: a change during it gives other times next time
    const timespec read_start = plat::change_clock();
    auto file = font_file();
    if (file && kept_font && kept_font->file == file->file && kept_font->stamp == file->stamp) {
        ogracom.font = kept_font->font;
        return true;
    }
    kept_font.reset();
    int st = -1;
    Openan(1, st, 8, "ZGRA.DAT", 2, 2, 2, 0, 0, 0);
    bool ok = st == 0;
    StrokeFont font;
    if (ok)
        ok = read_words(1, font.first) && read_words(1, font.last);
    if (ok)
        read_words(1, font.strokes); // the stroke record may end early
    int closed = 0;
    Closan(1, closed);
    // Without the font the pictures are drawn without their texts; the program and its input go on.
    ogracom.font = ok ? font : StrokeFont{};
    if (ok && file && plat::stamp_settled(file->stamp, read_start)) {
        file->font = font;
        kept_font = std::move(file);
    }
    if (!ok && !ogracom.font_missing_said) {
        ogracom.font_missing_said = true;
        plat::message_box("Zeichensatz ZGRA.DAT fehlt oder ist beschädigt: die Texte der Bilder werden nicht "
                          "gezeichnet."_cp850,
                          "Bemerkung", plat::BoxIcon::Warning);
    }
    return ok;
}

} // namespace msk
