// The position hand-over file "arbi": written by the program that ends, read by the next one, which
// takes the position lock; and the other text hand-over files ("stapcom", "LPOSN", "steuern").
#pragma once

#include "platform/runtime/arr.h"
#include "platform/runtime/text.h"

#include <cstdint>

namespace msk {

// The twenty records of "arbi" in their order.
struct ArbiRecord {
    plat::Text<20> kinds;             // 1  file-kind flags
    plat::Arr<std::int16_t, 15> pint; // 2  position numbers
    plat::Arr<float, 15> preal;       // 3  position reals
    int posnr = 0;                    // 4  position number
    int second = 0;                   // 5  a second number of the writer
    plat::Text<50> text1, text2;      // 6, 7
    plat::Text<34> text34;            // 8
    plat::Text<16> pname;             // 9  position name
    plat::Text<14> datnam;            // 10 data-file name
    plat::Text<5> prgid;              // 11 program id of the position
    int search = 0;                   // 12 position search value
    plat::Text<5> version;            // 13 version of the writer
    plat::Text<50> title;             // 14 title of the writer
    plat::Text<14> t14a, t14b, stem;  // 15, 16, 17 (17: data-file stem "dat0001.")
    // 18 the project folder (or a caller text), 19 a second caller text, 20 a last text
    int folder_len = 0;
    plat::Text<80> folder;
    int second_len = 0;
    plat::Text<80> second_text;
    int last_len = 0;
    plat::Text<14> last;
};

// Writes "arbi" (folder 4). Record 18 is folder `folder` of the folder table when it is 1..10,
// else the caller text of the record. A program that read its version from "versv" then releases
// the position lock.
void Plsir(int channel, const ArbiRecord &rec, int folder);
// Reads "arbi" (folder 4). A program that read its version from "versv" makes record 18 its project
// folder (it must be a project folder of a configured drive), and takes the position lock; a
// position locked by another user ends the program towards "STAPEL". A missing record 20 leaves
// the last text as it was.
void Pllir(int channel, ArbiRecord &rec);
// The start of a program on the position handed over: reads "arbi" as Pllir does, with the project
// folder and the second caller text at their full 80 characters, and makes its number, name and
// program id the current position (block compos). Returns the record for what else it hands on.
ArbiRecord take_handed_position(int channel);

} // namespace msk
