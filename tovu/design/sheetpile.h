// Sheet piles: the profile table read from "spupro.dat", the designation list "spubez.dat", the
// check of the user's choice against the table, and the stress design that chooses a profile or
// checks a section given by its values. Both files are read from the current folder.
#pragma once

#include "platform/runtime/arr.h"
#include "platform/runtime/text.h"
#include "tovu/earthpressure/vec.h"

#include <cstdint>
#include <string_view>

namespace tovu {

// Reads the profile table into block spund, with values 5 to 13 of the variant IVAR. LAST > 0 stops
// after profile LAST and leaves ispanz; LAST = 0 reads to the end and sets ispanz. A missing or
// unreadable file is reported as a data error and leaves an empty table.
void Readsp(std::int16_t IVAR, std::int16_t IDUM, std::int16_t LAST);

// Checks the chosen class letters, group letters or designations against the profile table.
// Designations win: their profile indices go to IP (count NB); ERR is the position of the first
// designation that is not in the table. Else the classes (IK, NK) and groups (IG, NG); with MODE 1 the
// status tells 4 (no valid class), 5 (no valid group) or 0. A letter given twice is blanked out.
void Chkpro(plat::Text<4> &CLS, plat::Text<5> &GRP, plat::Arr<plat::Text<4>, 5> &DES, std::int16_t &NK,
            std::int16_t &NG, std::int16_t &NB, plat::Arr<std::int16_t, 10> &IK,
            plat::Arr<std::int16_t, 10> &IG, plat::Arr<std::int16_t, 150> &IP, std::int16_t MODE,
            std::int16_t &STATUS, std::int16_t &ERR);

// Number of a designation in "spubez.dat" (0 when it is not there or the file cannot be read).
void Getspn(const plat::Text<4> &DES, std::int16_t &NR);

// Designation of class, group and number; number 0 gives blanks without reading the file. FLAG 1
// when no record has the three numbers.
void Getspb(std::int16_t ICL, std::int16_t IGR, std::int16_t NR, plat::Text<4> &DES, std::int16_t &FLAG);

// The set bits of BITS among the NB lowest, from bit NB down to bit 1 (bit g has the value 2^(g-1)).
void Dcod(std::int16_t BITS, std::int16_t NB, std::int16_t &COUNT, IVec LIST);

// Reads COUNT numbers from consecutive fields of WIDTH characters of TEXT (LEN characters) with the
// format (Fw.0); ERR is the position of the first field that cannot be read, else 0.
void Chtor4(std::string_view TEXT, std::int16_t LEN, std::int16_t COUNT, std::int16_t WIDTH, RVec VALUES,
            std::int16_t &ERR);

// FLAG 1 when any of the first LEN characters is above a blank, else 0.
void Chkblk(std::string_view TEXT, std::int16_t LEN, std::int16_t &FLAG);

// Candidates of the chosen classes and groups, in table order.
void Seastr(std::int16_t NK, std::int16_t NG, const plat::Arr<std::int16_t, 10> &IK,
            const plat::Arr<std::int16_t, 10> &IG, std::int16_t &NC, plat::Arr<std::int16_t, 150> &LIST);

// Stress design of a sheet pile for four force sets (N tension positive [kN], M [kNm] per metre).
// Without a given section (NSEC < 1) a profile is chosen: the adequate one with the smallest reserve
// (NPROF its index), else minus the index of the least over-stressed one, and 0 when there is no
// candidate to evaluate. A given section only gets its stresses; FLAG becomes 0 when it is
// over-stressed in a set, else -1. SIG: the stress of each set [MN/m2].
void Vspund(const plat::Arr<std::int16_t, 4> &KPS, const plat::Arr<float, 4> &N, const plat::Arr<float, 4> &M,
            float WMAX, float SIGZUL, float EI, float ES, std::int16_t NSEC, std::int16_t &NPROF,
            std::int16_t &FLAG, plat::Arr<float, 4> &SIG);

} // namespace tovu
