// Opening and closing a picture of the metafile layer: the drawing window from the margins, the
// picture rectangle kept in the settings table, the metafile's header and first records in file
// mode, the pixel window of the program window in screen mode.
#include "Library/Msklib/metafile/metafile.h"
#include "Library/Msklib/metafile/metrec.h"

#include "Library/Msklib/shell/lbconf.h"
#include "Library/Msklib/shell/openan.h"
#include "incl/metcom.h"
#include "platform/runtime/channel.h"

#include <algorithm>
#include <cmath>

namespace msk {

namespace {

// Rows and columns of the text screen; a damaged settings table falls back to 25 x 80.
void screen_cells(float &rows, float &cols) {
    std::int32_t r = 0, c = 0;
    Gbconf(10, r);
    Gbconf(11, c);
    rows = r > 0 ? static_cast<float>(r) : 25.0f;
    cols = c > 0 ? static_cast<float>(c) : 80.0f;
}

} // namespace

void picture_rectangle(float left, float right, float bottom, float top) {
    float rows = 25, cols = 80;
    screen_cells(rows, cols);
    Ubconf(6, nint(left + 1));
    Ubconf(7, static_cast<int>(rows) - nint(bottom));
    Ubconf(8, static_cast<int>(cols) - nint(right));
    Ubconf(9, nint(top + 1));
}

void Metini(int channel, std::string_view name, int n, float left, float right, float bottom, float top) {
    metcom.rotation = 0;
    int st = 0;
    Lbconf(st, channel, 10);
    float rows = 25, cols = 80;
    screen_cells(rows, cols);
    metcom.left = left * 240.0f / cols;
    metcom.right = right * 240.0f / cols;
    metcom.bottom = bottom * 180.0f / rows;
    metcom.top = top * 180.0f / rows;
    metcom.xmin = metcom.left;
    metcom.xmax = 240.0f - metcom.right;
    metcom.ymin = metcom.bottom;
    metcom.ymax = 180.0f - metcom.top;
    metcom.channel = channel;

    if (n != 0) {
        metcom.screen_mode = 0;
        picture_rectangle(left, right, bottom, top);
        Sbconf(st, channel, 10);
        const std::size_t len = std::min(name.size(), static_cast<std::size_t>(std::max(n, 0)));
        // An existing file is rewritten from its start and cut after the new picture, so no tail
        // of an older, longer picture survives.
        st = 0;
        Openan(channel, st, static_cast<int>(len), name.substr(0, len), 3, 1, 2, 0, 0, 0);
        // only Metend puts the picture in its place: a program that ends while drawing leaves the
        // earlier picture, or none, never a part of the new one
        plat::channels().keep_unless_closed(channel);
        plat::channels().write_record(channel, "ANFANG METAFILE");
        const float zeros[10] = {};
        Mcreal(2, zeros);
        met_record(1, {(metcom.xmax - metcom.xmin) / 2.54f, (metcom.ymax - metcom.ymin) / 2.54f});
    } else {
        metcom.screen_mode = 1;
        std::int32_t e2 = 0, e3 = 349, e4 = 639, e5 = 0;
        Gbconf(2, e2);
        Gbconf(3, e3);
        Gbconf(4, e4);
        Gbconf(5, e5);
        for (std::int32_t *e : {&e2, &e3, &e4, &e5})
            *e = std::clamp(*e, -16384, 16384); // a damaged settings file stays a screen
        float e66 = 1;
        Gbconf(66, e66);
        // A missing or damaged pixel factor would divide by zero: square pixels then.
        if (!(e66 > 0.01f && e66 < 100.0f))
            e66 = 1.0f;
        metcom.win_left = e2;
        metcom.win_bottom = e3;
        metcom.win_right = e4;
        metcom.win_top = e5;
        metcom.pixel_factor = 1.0f / e66;
        metcom.screen_colour = 15;
        Opixwi(nint(e2 * e66), nint(e4 * e66), std::min(e3, e5), std::max(e3, e5), 0, 0);
        Oscale(0, 240, 0, 180);
    }
    Mscale(metcom.xmin, metcom.xmax, metcom.ymin, metcom.ymax);
    Mcmasz(1);
    Mcsize(1, 1, 0);
    Mstift(1);
    Mltype(1);
}

void Metend() {
    int st = 0;
    if (metcom.screen_mode == 0)
        Closan(metcom.channel, st);
}

void Mscale(float xmin, float xmax, float ymin, float ymax) {
    if (metcom.screen_mode == 0)
        met_record(2, {xmin, xmax, ymin, ymax});
}

void Mcmasz(int mode) {
    metcom.size_factor =
        mode != 0 ? std::max(metcom.xmax - metcom.xmin, metcom.ymax - metcom.ymin) / 25.4f : 1.0f;
    if (metcom.screen_mode == 1)
        metcom.size_factor = 2.6f;
    else
        met_int_record(91, mode);
}

} // namespace msk
