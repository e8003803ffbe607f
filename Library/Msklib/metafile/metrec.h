// Records of the metafile: a code line "(I2)" and its argument line, reals squeezed or one integer
// "(I2)"; and the picture rectangle in the settings table. Only the layer's own modules use them.
#pragma once

#include <initializer_list>

namespace msk {

void met_record(int code, std::initializer_list<float> values);
void met_int_record(int code, int value);
// Settings entries 6-9 of the picture rectangle from margins in cells (Metini, Mzeige).
void picture_rectangle(float left, float right, float bottom, float top);

} // namespace msk
