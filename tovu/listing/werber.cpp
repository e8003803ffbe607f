// The world window of a drawing of the listing from the input and stage values, equalised to the
// plot area's proportions and given margins; and the ground-surface line most drawings start with.
#include "tovu/listing/drawing.h"

#include "incl/berme.h"
#include "incl/const.h"
#include "incl/eindat.h"
#include "incl/gracom.h"
#include "incl/tovucm.h"
#include "korlib5w/graphics.h"

#include <algorithm>
#include <cmath>

namespace tovu {

namespace {

struct Terrain {
    float a1, a2, h0;
};

Terrain terrain() {
    return {eindat.EREP(3), eindat.EREP(4), eindat.EKEP(10) == 1 ? eindat.EREP(5) : 0.0f};
}

// Thicknesses of layers 1 .. n - 1 of SIDE.
float upper_layers(int side) {
    float s = 0;
    for (int i = 1; i < eindat.ENSCH(side); ++i)
        s += eindat.ESCH(esch::thickness)(i, side);
    return s;
}

// x extent to the terrain break points: at least 2 a1, then 2 a2 when a2 + a2/2 exceeds it.
float terrain_extent(float start) {
    const Terrain t = terrain();
    float x = std::max(start, 2 * t.a1);
    if (t.a2 + t.a2 / 2 > x)
        x = 2 * t.a2;
    return x;
}

// Height over width of the plot frame, in world proportion.
float frame_proportion() {
    const kor::Gracom &g = kor::gracom;
    if (g.mode == 3)
        return 12.9f / 21.5f;
    const float pw = g.pw > 0 ? static_cast<float>(g.pw) : static_cast<float>(g.pixw);
    const float ph = g.ph > 0 ? static_cast<float>(g.ph) : static_cast<float>(g.pixh);
    return ph * 13.7f / 18.0f / static_cast<float>(g.pixh) * static_cast<float>(g.pixw) / pw;
}

} // namespace

void Werber(std::int32_t KIND, float &XMIN, float &XMAX, float &YMIN, float &YMAX) {
    if (KIND > 0) {
        XMIN = YMIN = 1.0e11f;
        XMAX = YMAX = -1.0e11f;
    }
    const Terrain t = terrain();
    const float ztop = eindat.EHOK, zspeg = berme.ZSPEG;
    switch (KIND) {
    case 1: {
        const float r = eindat.EWR(8), a = eindat.EWR(9);
        XMIN = 0, XMAX = 2 * r + 2 * a, YMIN = -2 * r, YMAX = r;
        break;
    }
    case 2: {
        const float d = static_cast<float>(eindat.EPB2) / 1000, h = eindat.EWR(15) / 1000;
        const float b = static_cast<float>(eindat.EPB1) / 1000, s = eindat.EWR(16);
        XMIN = -d / 2, XMAX = 1.5f * h + b / 2 + s, YMIN = -h, YMAX = 2 * h;
        break;
    }
    case 7: {
        XMIN = 0;
        XMAX = terrain_extent(10);
        float s = std::max(10 + upper_layers(1), std::fabs(zspeg));
        for (int i = 1; i <= std::min(eindat.ENLA, kMaxSurcharges); ++i) {
            s = std::max(s, eindat.ELAZ(i) - zspeg);
            XMAX = std::max(XMAX, eindat.ELAXA(i));
            if (eindat.ELAART(i) >= 2 && eindat.ELAART(i) <= 5)
                XMAX = std::max(XMAX, eindat.ELAXE(i));
        }
        for (int i = 1; i <= std::min(eindat.ENLW, kMaxWallLoads); ++i)
            s = std::max({s, eindat.ELWZA(i) - zspeg, eindat.ELWZE(i) - zspeg});
        // the loads of the current stage act below its excavation level
        const int stage = tovucm.IAUS;
        if (stage >= 1 && stage <= kMaxStages && eindat.stage.R75(21) == 1) {
            const StageCase &c = eindat.stage;
            for (int k = 1; k <= std::min(c.R75(33), kMaxStageRows); ++k) {
                s = std::max(s, eindat.EZAUS(stage) + c.SLR(k, 1) - zspeg);
                XMAX = std::max(XMAX, c.SLR(k, 2));
                if (c.SLI(k, 1) > 1)
                    XMAX = std::max(XMAX, c.SLR(k, 3));
            }
        }
        YMAX = s + s / 10, YMIN = ztop;
        break;
    }
    case 10:
    case -10: {
        XMIN = 0;
        XMAX = terrain_extent(XMAX);
        float s = 0;
        for (int i = 1; i <= std::min(eindat.ENAL, kMaxSupports); ++i) {
            const float alpha = eindat.EALS(i) * konst.RAD, len = eindat.EALV(i);
            s = std::max(s, std::sin(alpha) * len + eindat.EALZ(i));
            XMAX = std::max(XMAX, 1.5f * std::cos(alpha) * len);
        }
        XMIN = -XMAX / 3;
        if (zspeg < 0)
            s -= zspeg;
        s *= 1.1f;
        if (s == 0 && ztop != 0)
            s = std::fabs(ztop) / 2;
        YMIN = ztop;
        YMAX = std::max(YMAX, s);
        XMAX = std::max(XMAX, YMAX);
        break;
    }
    case 11:
    case -5: {
        XMIN = -10;
        XMAX = terrain_extent(10);
        float s = KIND == 11 ? std::max(upper_layers(1), upper_layers(2))
                             : (eindat.ENSCH(2) <= 1 ? 20.0f : upper_layers(2));
        s = std::max(s, std::fabs(zspeg));
        if (s > 98)
            s = std::fabs(zspeg) + 15;
        s *= 1.1f;
        YMIN = ztop;
        if (KIND == 11 ? t.h0 > 0 : t.h0 != 0)
            YMIN = std::min(ztop, -t.h0);
        YMAX = KIND == 11 ? s : std::max(YMAX, s);
        XMAX = std::max(XMAX, YMAX);
        break;
    }
    default:
        break;
    }
    // empty ranges are widened by a metre on either side
    if (XMAX == XMIN)
        XMIN -= 1, XMAX += 1;
    if (YMAX == YMIN)
        YMIN -= 1, YMAX += 1;
    // equal scale in both directions
    const float r = frame_proportion();
    const float dx = XMAX - XMIN, dy = YMAX - YMIN;
    float DX = dx, DY = dy;
    if (dx * r > dy)
        DY = dx * r;
    else
        DX = dy / r;
    // margins: the surplus width to the left, the surplus height to the top
    XMIN = XMAX - DX - DX / 10;
    XMAX = XMAX + DX / 10;
    YMIN = YMIN - DY / 10;
    YMAX = YMIN + DY + 2 * DY / 10;
    const float w = XMAX - XMIN;
    if ((KIND == 7 || KIND == 10 || KIND == -5) && std::fabs(XMIN) > std::fabs(XMAX)) {
        XMIN = -w / 2;
        XMAX = w / 2;
    }
    if (KIND == -5) {
        XMIN = -w / 3;
        XMAX = 2 * w / 3;
    }
}

// The width unit of the symbols: a fortieth of the window width, at most 8 pixels.
float width_unit() {
    const kor::Gracom &g = kor::gracom;
    const float u = (g.wx2 - g.wx1) / 40;
    if (kor::Grafnx(u) - kor::Grafnx(0) > 8)
        return kor::Grafix(8) - kor::Grafix(0);
    return u;
}

void Ppgoka(std::int32_t SIDE, float &XEND, float SHIFT, std::int32_t PEN) {
    const kor::Gracom &g = kor::gracom;
    const Terrain t = terrain();
    const float u = width_unit();
    const float x = SIDE == 2 ? g.wx1 + u : 0.0f;
    const float zspeg = berme.ZSPEG;
    float d = 0;
    XEND = g.wx2 - u;
    auto y = [&](float depth) { return Ppykor(zspeg, depth, SHIFT); };
    kor::Gramov(x, y(0));
    const float sloped = zspeg - std::min(t.h0, 0.0f);
    if (eindat.EKEP(10) != 2) {
        if (t.a1 > 0)
            kor::Graplt(t.a1, y(0), PEN);
        if (t.a2 > 0) {
            d = sloped;
            kor::Graplt(t.a2, y(d), PEN);
        }
    }
    kor::Graplt(XEND, y(d), PEN);
    float xh = t.a1 < u ? t.a2 : u;
    float xh2 = xh + 4 * u;
    if (t.a1 < xh2) {
        xh = t.a2;
        xh2 = std::min(t.a2 + 4 * u, XEND);
    }
    const float yh = t.a1 < xh ? y(sloped) : y(0);
    kor::Gragok(xh, yh, xh2, yh, PEN);
}

} // namespace tovu
