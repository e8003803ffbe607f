// Loading the stroke font of the screen drawing mode from "ZGRA.DAT" in the current folder, read
// as the three framed records of the file, once a run.
#include "Library/Msklib/metafile/metafile.h"
#include "Library/Msklib/metafile/zgra.h"

#include "Library/Msklib/shell/openan.h"
#include "incl/ogracom.h"
#include "platform/runtime/channel.h"
#include "platform/runtime/cp850_literal.h"
#include "platform/runtime/message.h"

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

} // namespace

bool Oinioli() {
    // The shipped font does not change while a program runs: read once, it serves every picture.
    if (ogracom.font_loaded)
        return true;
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
    ogracom.font_loaded = ok;
    if (!ok && !ogracom.font_missing_said) {
        ogracom.font_missing_said = true;
        plat::message_box("Zeichensatz ZGRA.DAT fehlt oder ist beschädigt: die Texte der Bilder werden nicht "
                          "gezeichnet."_cp850,
                          "Bemerkung", plat::BoxIcon::Warning);
    }
    return ok;
}

} // namespace msk
