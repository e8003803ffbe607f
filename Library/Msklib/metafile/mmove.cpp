// The primitive drawing operations of the metafile layer: moves and lines (turned by the rotation),
// character size, pen and line type, the rotation itself. File mode writes a record, screen mode
// draws through the screen drawing layer.
#include "Library/Msklib/metafile/metafile.h"
#include "Library/Msklib/metafile/metrec.h"

#include "incl/metcom.h"

#include <cmath>

namespace msk {

namespace {

void turn(float x, float y, float &xo, float &yo) {
    const float c = std::cos(metcom.rotation), s = std::sin(metcom.rotation);
    xo = x * c - y * s;
    yo = x * s + y * c;
}

// One primitive: the point or displacement turned by the rotation, then drawn at once or written
// as its record.
void primitive(float x, float y, int record, void (*draw)(float, float)) {
    float a, b;
    turn(x, y, a, b);
    if (metcom.screen_mode == 1)
        draw(a, b);
    else
        met_record(record, {a, b});
}

} // namespace

void Mmove(float x, float y) {
    primitive(x, y, 4, Omove);
}

void Mplot(float x, float y) {
    primitive(x, y, 6, Oplot);
}

void Mimove(float dx, float dy) {
    primitive(dx, dy, 7, Oimove);
}

void Miplot(float dx, float dy) {
    primitive(dx, dy, 5, Oiplot);
}

void Mcsize(float width, float height, float angle) {
    metcom.char_width = width;
    metcom.char_height = height;
    const float w = metcom.size_factor * width, h = metcom.size_factor * height;
    if (metcom.screen_mode == 1)
        Ocsize(w, h, metcom.rotation + angle);
    else
        met_record(9, {w, h, metcom.rotation + angle});
}

void Mstift(int pen) {
    metcom.pen = pen;
    if (metcom.screen_mode == 0)
        met_int_record(13, pen);
}

void Mltype(int type) {
    if (type == metcom.line_type)
        return;
    metcom.line_type = type;
    if (metcom.screen_mode == 0)
        met_int_record(14, type);
}

void Msetwi(float angle) {
    metcom.rotation = angle;
    Mcsize(metcom.char_width, metcom.char_height, 0);
}

void Mtrwin(float x, float y, float &xout, float &yout, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    const float a = x * c + y * s;
    const float b = y * c - x * s;
    xout = a;
    yout = b;
}

} // namespace msk
