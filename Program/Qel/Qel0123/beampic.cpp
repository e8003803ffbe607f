// The common start of the beam elevation and plan pictures. The exaggeration factor is rounded to
// the one decimal the heading prints, so that the picture is drawn with exactly that factor.
#include "Program/Qel/Qel0123/beampic.h"

#include "Library/Msklib/metafile/metafile.h"
#include "incl/commal.h"
#include "incl/m03.h"
#include "incl/metcom.h"
#include "platform/runtime/cp850_literal.h"
#include "platform/runtime/format.h"
#include "platform/runtime/text.h"

#include <string>

namespace qel {

using namespace plat::literals;

const BeamPicture &elevation_picture() {
    static const BeamPicture p{"Trägeransicht"_cp850, "Höhen überhöht mit dem Faktor"_cp850, 36};
    return p;
}

const BeamPicture &plan_picture() {
    static const BeamPicture p{"Trägergrundriss"_cp850, "Breiten überhöht mit dem Faktor"_cp850, 38};
    return p;
}

bool all_sections_arbitrary() {
    for (int k = 1; k <= m03.nq; ++k)
        if (m03.type(m03.used(k)) != 7)
            return false;
    return true;
}

// The factor as the heading prints it: sy / sx through "(F6.1)" and read back.
static float printed_factor(plat::Text<10> &text) {
    const float ratio = msk::metcom.scale_y / msk::metcom.scale_x;
    text = plat::fmt_line("(F6.1)", {ratio});
    float factor = 0;
    if (plat::fmt_read(text, "(F6.1)", {factor}) != plat::io_ok)
        return 0;
    return factor;
}

float begin_beam_picture(const BeamPicture &picture, std::string_view name, int name_length, float bottom,
                         float top, float x1, float x2, float y1, float y2) {
    auto &mc = msk::metcom;
    msk::Metini(msk::commal.kanmet, name, name_length, 1.0f, 1.0f, bottom, top);
    msk::Mwscal(x1, x2, y1, y2, mc.xmin + 23, mc.xmax - 22, mc.ymin + 25, mc.ymax - 15, 1);
    plat::Text<10> text;
    const float factor = printed_factor(text);
    // A factor that prints as 0.0 or does not fit would flatten the picture: the true scale stays.
    if (factor > 0)
        mc.scale_y = mc.scale_x * factor;

    msk::Mmove(mc.xmin + 2, mc.ymax - 5);
    msk::Mltype(1);
    msk::Mstift(2);
    msk::Mcsize(1.2f, 1.2f, 0);
    msk::Mcplot(picture.title, static_cast<int>(picture.title.size()), 0, "", 0);
    msk::Mmove(mc.xmin + 80, mc.ymax - 5);
    msk::Mstift(1);
    plat::Text<80> heading(std::string(picture.phrase) + std::string(text.view().substr(1, 5)) + "0");
    msk::Mcplot(heading.view(), picture.written_length, 0, "", 0);
    return factor;
}

} // namespace qel
