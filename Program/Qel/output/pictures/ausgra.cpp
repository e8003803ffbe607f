// The picture selection. The short set draws the system and the loads, and for a designed beam the
// reinforcement and the shear reinforcement, for a beam without design the two envelopes; the
// beam elevation and plan and the design moments only on request.
#include "Program/Qel/output/pictures/ausgra.h"

#include "Library/Msklib/shell/openan.h"
#include "Program/Qel/Qel0123/beampic.h"
#include "Program/Qel/Qel0123/m32gra.h"
#include "Program/Qel/Qel0123/m33gra.h"
#include "Program/Qel/output/pictures/a04gra.h"
#include "Program/Qel/output/pictures/aaqgra.h"
#include "Program/Qel/output/pictures/aasgr1.h"
#include "Program/Qel/output/pictures/amogra.h"
#include "Program/Qel/output/ruvcom.h"
#include "incl/commal.h"
#include "incl/m02.h"
#include "incl/m03.h"
#include "incl/m05.h"
#include "incl/m07.h"
#include "incl/metcom.h"

#include <algorithm>
#include <string>

namespace qel {

namespace {

// The selection flag of each picture in the output options (0: none).
int flag_of(int number) {
    switch (number) {
    case 101:
        return 1;
    case 105:
        return 2;
    case 106:
        return 3;
    case 102:
        return 4;
    case 107:
        return 5;
    case 108:
        return 6;
    case 109:
        return 7;
    case 103:
        return 8;
    case 104:
        return 9;
    default:
        return 0;
    }
}

bool requested(int number) {
    const int choice = m07.graph_mode;
    if (choice == 2)
        return true;
    const int flag = flag_of(number);
    if (choice != 3 || flag == 0)
        return false;
    const int y = m07.graph_sel(flag);
    return y == 1 || y == 4;
}

bool any_load_of_kind_3_or_4() {
    const int entered = std::clamp(m05.count % 100, 0, kLoadSlots);
    for (int i = 1; i <= entered; ++i)
        if (m05.kind(i) == 3 || m05.kind(i) == 4)
            return true;
    return false;
}

} // namespace

void Ausgra(const plat::Text<14> &print_file, const plat::Text<80> &folder, int &folder_length,
            int &highest) {
    const int path = std::clamp(folder_length, 0, 80);
    // A folder path that leaves no room for the 11 characters of a picture name gets no pictures:
    // a cut name would write them somewhere else.
    if (path + 11 > 80)
        return;
    const std::string folder_text(folder.view().substr(0, static_cast<std::size_t>(path)));
    float top = 7.0f, bottom = 7.0f;
    const bool short_set = m07.graph_mode == 1;
    const bool designed = m02.design == 1;

    auto draw = [&](int number, auto &&routine) {
        const plat::Text<80> name(folder_text +
                                  std::string(picture_reference(print_file.view(), number).view()));
        int length = path + 11;
        // The new picture takes the old one's place only when it is whole, so the old one stays
        // until then. A picture the routine does not draw (no results of this run) must not let an
        // earlier run's stand for this one: it goes. The writer's channel says whether one was opened.
        constexpr int kNoPicture = -1;
        msk::metcom.channel = kNoPicture;
        routine(name, length);
        if (msk::metcom.channel == kNoPicture) {
            int status = -1;
            msk::Openan(msk::commal.kanal, status, length, name, 4, 1, 2, 0, 0, 0);
        }
        highest = std::max(highest, number - 100);
    };
    // Load pictures take the count packed and unpack it themselves.
    auto with_packed_count = [](auto &&routine) {
        return [routine](const plat::Text<80> &name, int &length) {
            pack_load_count();
            routine(name, length);
            unpack_load_count();
        };
    };

    unpack_load_count();
    if (requested(101) || short_set)
        draw(101, [&](const plat::Text<80> &name, int &length) {
            float left = 1.0f, right = 1.0f;
            int title = 1;
            A04gra(name, length, top, bottom, left, right, title);
        });
    if (requested(102) || short_set) {
        draw(102, with_packed_count([&](const plat::Text<80> &n, int &l) { A05gra(n, l, top, bottom); }));
        if (any_load_of_kind_3_or_4())
            draw(110, with_packed_count([&](const plat::Text<80> &n, int &l) { A51gra(n, l, top, bottom); }));
    }
    if (designed) {
        if (requested(103) || short_set)
            draw(103, [&](const plat::Text<80> &n, int &l) { AASGR1(n, l, top, bottom); });
        if (requested(104) || short_set)
            draw(104, with_packed_count([&](const plat::Text<80> &n, int &l) { Aaqgra(n, l, top, bottom); }));
    }
    if (!all_sections_arbitrary()) {
        if (requested(105))
            draw(105, [&](const plat::Text<80> &n, int &l) { M32gra(n, l, top, bottom); });
        if (requested(106))
            draw(106, [&](const plat::Text<80> &n, int &l) { M33gra(n, l, top, bottom); });
    }
    if (requested(107) || (short_set && !designed))
        draw(107, [&](const plat::Text<80> &n, int &l) { Amogra(n, l, top, bottom); });
    if (requested(108) || (short_set && !designed))
        draw(108, [&](const plat::Text<80> &n, int &l) { Aqugra(n, l, top, bottom); });
    if (designed && requested(109))
        draw(109, [&](const plat::Text<80> &n, int &l) { Abmgra(n, l, top, bottom); });
    pack_load_count();
}

} // namespace qel
