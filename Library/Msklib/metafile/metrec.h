// Records of the metafile: a code line "(I2)" and its argument line, reals squeezed or one integer
// "(I2)". Only the writer's modules use them.
#pragma once

#include <initializer_list>

namespace msk {

void met_record(int code, std::initializer_list<float> values);
void met_int_record(int code, int value);
// The blocks of the metafile layer back to their start values (tests).
void reset_metafile_blocks();

} // namespace msk
