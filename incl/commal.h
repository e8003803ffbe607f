// Constants and shell words of the running program: title, program code, program ids and files of
// the family, version, next program, the shell state word and its values, field mode and exit code,
// control value, flags of the start-up, and the channel numbers of the shared files.
#pragma once

#include "platform/runtime/arr.h"
#include "platform/runtime/text.h"

namespace msk {

struct Commal {
    plat::Text<50> titel;                 // program title (caption: the name from "pronamew")
    plat::Text<5> prgkod;                 // program code "Q.065", "Q.120"
    plat::Arr<plat::Text<5>, 5> prgids;   // program code of each entry of the program-file table
    plat::Arr<plat::Text<12>, 5> prgdat;  // program-file table ("RUVO1.EXE", "RUVO4.EXE", ...)
    plat::Text<5> versio;                 // version of the program
    plat::Text<12> nexprg;                // next-program field (record 35 of "stapcom")
    int status = 0;                       // shell state word (1 new, 3 open, 5 print, 9+ nothing)
    int wert1 = 0, wert2 = 0;             // the two shell values after it
    int fmode = 0;                        // field mode: 1 show, 2 edit
    int iexit = 0;                        // field exit code of the last shell field
    int steuer = 10;                      // control value (pages of the position search)
    int possuc = 1;                       // position search value
    int planfl = 0;                       // plan-number flag (program code "Q.089" or "Q.090")
    int verlfl = 0;                       // 1 when the version was read from "versv"
    plat::Arr<int, 5> start;              // the five start values of the start-up
    int kandru = 10;                      // print channel
    int kanal = 1;                        // shell files: folder file, "versv", "stapcom", "steuern", ...
    int kanpl = 2, kanps = 3, kanpx = 14; // position list and position shell
    int kanpn = 4;                        // "pronamew"
    int kanarb = 7;                       // "ARB1" and the program's own data files
    int kandum = 8;                       // "POS_DUM"
    int kanmet = 9;                       // metafiles
    int kandat = 11;                      // position data-file copies
    int kan12 = 12;                       // set, not used by the shell
    int kanstp = 13;                      // batch list "STAP"
};

extern Commal commal;

} // namespace msk
