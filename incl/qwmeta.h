// Batch state of the shell: the 40 batch values (1 to 20 travel in "stapcom", 3 is the output
// mode), the batch table, copies of settings, and the switches of the print list.
#pragma once

#include "platform/runtime/arr.h"
#include "platform/runtime/text.h"

namespace msk {

struct Qwmeta {
    plat::Arr<int, 40> wert;                   // batch values 1 to 40
    plat::Arr<int, 50> tabel;                  // batch table
    int kopf = 0;                              // batch head value (record 1 of "stapcom")
    plat::Arr<int, 3> flags;                   // three batch flags (records 27 to 29)
    plat::Arr<int, 4> wert4;                   // four further batch values (records 40 to 43)
    float breal = 0;                           // batch real (record 31)
    float treal = 0;                           // the real in front of the batch table (record 33)
    int bconf10 = 0, bconf70 = 0, bconf71 = 0; // settings copied at start-up
    int nstart = 1;                            // print list not started
    int gestar = 0;                            // print list started
    int kankop = 0;                            // stored copy of the print channel
    int kanakt = 10;                           // current channel of the print list
    int extra = 0;                             // the further switch of code 6
    int bzust = 0;                             // batch state item after the stored copy
    int druck = 0;                             // batch print run flag (action code 5)
    int zweit = 0;                             // second-mode flag (action code 1)
    int direkt = 0;                            // direct-start flag (a position named on the command line)
};

extern Qwmeta qwmeta;

} // namespace msk
