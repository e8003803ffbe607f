// The batch file "stapcom" (43 records of 14 characters and texts), the last-position file "LPOSN"
// and the control file "steuern" of the project.
#pragma once

#include "platform/runtime/arr.h"
#include "platform/runtime/text.h"

namespace msk {

// The items of "stapcom" in record order.
struct StapcomRecord {
    int head = 0;                          // 1
    plat::Arr<int, 20> values;             // 2-21 batch values 1-20 (value 8 always written as 0)
    int action = 0;                        // 22 batch action code (5 print run, 1 second mode)
    int shell1 = 0, shell2 = 0;            // 23, 24
    int posnr = 0;                         // 25
    int not_started = 1;                   // 26
    plat::Arr<int, 3> flags;               // 27-29
    int r30 = 0;                           // 30 read with "(i1)", not kept
    float real1 = 0, real2 = 0, real3 = 0; // 31-33 "(F7.3)"
    plat::Text<16> pname;                  // 34
    plat::Text<12> program;                // 35 first entry of the writer's program-file table
    plat::Text<50> text1, text2;           // 36, 37
    plat::Text<80> foot1, foot2;           // 38, 39 (always written blank)
    plat::Arr<int, 4> more;                // 40-43
};

// Writes "stapcom" (folder 1, existing) on the channel and closes it.
void Sstapcom(const StapcomRecord &rec, int channel);
// Reads "stapcom" from the open channel and closes it. Returns 0, or the first record number that
// was missing or not a number (its item is then 0; a box says so).
int Lstapcom(StapcomRecord &rec, int channel);

// Reads "LPOSN" (folder 2): when it exists and reads whole, returns with the file open; otherwise
// writes a fresh one with position number 1.
void Lposle(int channel, int &status, int &posnr, plat::Text<16> &pname, plat::Text<50> &text1,
            plat::Text<50> &text2, plat::Text<5> &prgid);
// Writes "LPOSN"; a file the file layer refuses (6414) is left unchanged.
void Lposwr(int channel, int &status, int posnr, const plat::Text<16> &pname, const plat::Text<50> &text1,
            const plat::Text<50> &text2, const plat::Text<5> &prgid);

// Reads the five values of "steuern" from the open channel: record k into value k.
void Lsteun(int &v1, int &v2, int &v5, int &v3, int &v4, int channel);
// Writes the five values, each in one to three digits.
void Ssteun(int v1, int v2, int v5, int v3, int v4, int channel);

} // namespace msk
