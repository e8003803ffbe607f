// The context of the beam engine MIRAVO: its blocks under their own names (blocks.h) and the hooks of
// the calculation program. Every routine takes the context first and then its own arguments; the
// routines are declared per module group in their own headers, which the modules include.
#pragma once

#include "Program/Qel/engine/blocks.h"

#include <functional>
#include <string>

namespace miravo {

// Fatal engine numbers of our own, for conditions the engine would otherwise not survive.
constexpr int kErrUnstable = -4520;    // kinematically unstable system (zero pivot or determinant)
constexpr int kErrPointTable = -4503;  // a point-load table would need more than 60 points
constexpr int kErrLoadOutside = -4530; // a load starts beyond the end of its span
constexpr int kErrNoParam = -1001;     // run-parameter file missing or unreadable
constexpr int kErrNoInput = -1002;     // engine input file missing
constexpr int kErrCodeWord = -1004;    // keyword line that does not scan as a keyword
constexpr int kErrBadSection = -1176;  // a section with zero moment of inertia or area
constexpr int kErrInternal = -9900;    // an internal limit of the engine was exceeded
constexpr int kErrLineItems = -6;      // a value line holds more numbers than its block reads
constexpr int kErrWordForNumber = -8;  // a word stands where the block reads a number
constexpr int kErrLoadCase = -4060;    // a load names a load case other than 0 or its span's own
constexpr int kWarnNunter = 1020;      // INTERN: 60 divisions need 61 points, 59 are used

// An input value truncated toward zero to an integer; values beyond the integer range are held at
// its ends (the readers then refuse them by their own range tests).
inline int itrunc(double v) {
    if (!(v == v))
        return 0;
    if (v >= 2147483647.0)
        return 2147483647;
    if (v <= -2147483648.0)
        return -2147483647 - 1;
    return static_cast<int>(v);
}

struct Engine;

// The design stages of the run (bending design, shear design, deflection, web openings). The design
// part of the engine fills them in; a stage left empty does nothing.
struct DesignStages {
    std::function<void(Engine &)> bemsni, schubm, dubieg, oefbem;
};

struct Engine {
    DesignStages design;
    // The calculation status window of the calculation program (two texts of 25 characters, code page
    // 850); the engine run alone has none.
    std::function<void(const std::string &, const std::string &)> berwin;
    // The screen window of the engine (stage names, echoed input lines); standard error when unset.
    std::function<void(const std::string &)> screen;

    Argum argum;
    Cmrv cmrv;
    Germrv germrv;
    Ioprot ioprot;
    Cbems cbems;
    Cbieg cbieg;
    Cstab cstab;
    Cquer cquer;
    Caufl caufl;
    Cbela cbela;
    Cntel cntel;
    Cqabsz cqabsz;
    Cumat cumat;
    Clvec clvec;
    Credu credu;
    Csvol csvol;
    Cvoll cvoll;
    Causw causw;
    Cbuff cbuff;
    Coeffn coeffn;
    Cxwer cxwer;
    Cbemz cbemz;
    Cmatr cmatr;
};

} // namespace miravo
