// The depth placement of every drawing and the wall line most of them draw first.
#include "tovu/listing/drawing.h"

#include "incl/berme.h"
#include "incl/gracom.h"
#include "incl/grube.h"
#include "korlib5w/graphics.h"

namespace tovu {

float Ppykor(float LEVEL, float DEPTH, float SHIFT) {
    const float top = kor::gracom.wy2, bottom = kor::gracom.wy1;
    return top - (top - bottom) / 10 + LEVEL - DEPTH - SHIFT;
}

void Ppwand(float SHIFT, std::int32_t PEN) {
    const kor::Gracom &g = kor::gracom;
    const float bottom = g.wy1 + (g.wy2 - g.wy1) / 80;
    const float thickness = (g.wx2 - g.wx1) / 160;
    const float wall_top = -grube.ZOWA; // the level of the wall head
    const float y_top = Ppykor(berme.ZSPEG, wall_top, SHIFT);
    kor::Gramov(0, y_top);
    kor::Graplt(0, bottom, PEN);
    kor::Gramov(-thickness, bottom);
    kor::Graplt(-thickness, y_top, PEN);
    kor::Graplt(0, y_top, PEN);
}

} // namespace tovu
