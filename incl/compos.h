// The current position: its texts, name, data-file name, file-kind flags, title, program code,
// number (its row in the position list) and the integers and reals of its position record.
#pragma once

#include "platform/runtime/arr.h"
#include "platform/runtime/text.h"

#include <cstdint>

namespace msk {

struct Compos {
    plat::Text<50> ptext1;            // position text 1
    plat::Text<16> pname;             // position name
    plat::Text<14> datnam;            // data-file name of kind 1 ("dat0001.001")
    plat::Text<20> kinds;             // character k is "1" when the data file of kind k exists
    plat::Text<34> ptitel;            // title
    plat::Text<50> ptext2;            // position text 2
    plat::Text<5> prgid;              // program code of the position
    std::int32_t posnr = 0;           // number: the row in the position list
    plat::Arr<std::int16_t, 15> pint; // integers of the position record
    plat::Arr<float, 15> preal;       // reals of the position record
    std::int16_t bildz = 0;           // picture counter of the position (pictures 101 upwards)
};

extern Compos compos;

} // namespace msk
