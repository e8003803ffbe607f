// The record plan of one stage block of "lastda.dat", shared by its writer and its reader. An Io
// offers ints(k, fields) and reals(k, fields) for record k of the block, each -> status.
#pragma once

#include "incl/eindat.h"
#include "tovu/program/meldung.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tovu {

using IntRefs = std::vector<std::int32_t *>;
using RealRefs = std::vector<float *>;

inline constexpr int kLastdaDesignUnread = -9302; // record 56 missing: design off, go on at 101

// The values an integer field "I8" of the file holds.
inline constexpr std::int32_t kLastdaIntMin = -9999999;
inline constexpr std::int32_t kLastdaIntMax = 99999999;

// The stage switches that decide which records follow, here and in the input file. Each takes 0 to
// `hi`: 1 yes, 2 no, 0 not set (taken as no); the subgrade switch R75.19 also 3 (points follow, as 1).
// Any other value has no meaning, and read as "no" it would hide a typing or file fault.
struct StageSwitch {
    const char *name; // the field as the input's text form names it
    int index;        // its element, 0 for a single value
    std::int32_t hi;
    std::int32_t &(*at)(StageCase &);
};
inline const StageSwitch kStageSwitches[] = {
    {"R75", 19, 3, [](StageCase &c) -> std::int32_t & { return c.R75(19); }},
    {"R75", 20, 2, [](StageCase &c) -> std::int32_t & { return c.R75(20); }},
    {"R75", 21, 2, [](StageCase &c) -> std::int32_t & { return c.R75(21); }},
    {"R75", 26, 2, [](StageCase &c) -> std::int32_t & { return c.R75(26); }},
    {"SBEM", 0, 2, [](StageCase &c) -> std::int32_t & { return c.SBEM; }},
    {"SBSW", 1, 2, [](StageCase &c) -> std::int32_t & { return c.SBSW(1); }},
    {"SBSW", 2, 2, [](StageCase &c) -> std::int32_t & { return c.SBSW(2); }},
    {"SBSW", 4, 2, [](StageCase &c) -> std::int32_t & { return c.SBSW(4); }},
    {"SBBER", 0, 2, [](StageCase &c) -> std::int32_t & { return c.SBBER; }},
    {"SGLEIT", 0, 2, [](StageCase &c) -> std::int32_t & { return c.SGLEIT; }},
    {"SLSW", 1, 2, [](StageCase &c) -> std::int32_t & { return c.SLSW(1); }},
    {"SLSW", 2, 2, [](StageCase &c) -> std::int32_t & { return c.SLSW(2); }},
    {"SLSW", 3, 2, [](StageCase &c) -> std::int32_t & { return c.SLSW(3); }},
};

// "SLSW(3) = 7 (zulässig 0 bis 2)"
inline std::string switch_text(const StageSwitch &s, std::int32_t value) {
    const std::string name =
        s.index == 0 ? s.name : std::string(s.name) + "(" + std::to_string(s.index) + ")";
    return name + " = " + std::to_string(value) + " (zulässig 0 bis " + std::to_string(s.hi) + ")";
}

// Record numbers of the stage surcharges: count, integer rows 104 + k, real rows 113 + k, and the
// load-group switches in record 142, so that nine rows and the switches all keep their places.
inline constexpr int kRecSurchargeCount = 104;
inline constexpr int kRecSurchargeInts = 104;
inline constexpr int kRecSurchargeReals = 113;
inline constexpr int kRecSurchargeGroups = 142;

template <class T, long long N> std::vector<T *> refs(plat::Arr<T, N> &a, long long first, long long last) {
    std::vector<T *> v;
    for (long long k = first; k <= last; ++k)
        v.push_back(&a(k));
    return v;
}

#define TOVU_LCOUNT(n, bound)                                                                                \
    do {                                                                                                     \
        if ((n) < 0 || (n) > (bound))                                                                        \
            return kLastdaCountBeyond;                                                                       \
    } while (0)
#define TOVU_LREC(call)                                                                                      \
    do {                                                                                                     \
        if (int st_ = (call); st_ != 0)                                                                      \
            return st_;                                                                                      \
    } while (0)

// The design ranges of a stage: count in record 79, kinds in 79 + m, values in 89 + m.
template <class Io> int lastda_ranges(Io &io, StageCase &c) {
    TOVU_LREC(io.ints(79, {&c.SNB}));
    TOVU_LCOUNT(c.SNB, kMaxStageRows);
    for (int m = 1; m <= c.SNB; ++m) {
        TOVU_LREC(io.ints(79 + m, {&c.SBK(m)}));
        TOVU_LREC(io.reals(89 + m, {&c.SBV(m)}));
    }
    return 0;
}

template <class Io> int lastda_design(Io &io, Eindat &e) {
    StageCase &c = e.stage;
    if (e.EKW == 1 || e.EKW == 2) {
        TOVU_LREC(io.ints(56, {&c.SBEM}));
        if (c.SBEM != 1)
            return 0;
        TOVU_LREC(io.ints(57, refs(c.SBSW, 1, 5)));
        if (c.SBSW(1) == 1) {
            TOVU_LREC(io.ints(58, {&c.SNP}));
            TOVU_LCOUNT(c.SNP, kMaxStageRows);
            for (int l = 1; l <= c.SNP; ++l) {
                TOVU_LREC(io.reals(58 + l, {&c.SPZ(l)}));
                TOVU_LREC(io.ints(68 + l, {&c.SPI(l, 1), &c.SPI(l, 2)}));
            }
        }
        if (c.SBSW(2) == 1) {
            TOVU_LREC(lastda_ranges(io, c));
        }
        if (c.SBSW(4) == 1)
            TOVU_LREC(io.reals(100, refs(c.SBFAK, 1, 5)));
        return 0;
    }
    TOVU_LREC(io.ints(56, {&c.SBEM, &c.SBBER}));
    if (c.SBEM == 1 && c.SBBER == 1) {
        TOVU_LREC(lastda_ranges(io, c));
    }
    return 0;
}

template <class Io> int lastda_plan(Io &io, Eindat &e) {
    StageCase &c = e.stage;
    auto &i = c.R75;
    auto &r = c.R76;
    TOVU_LREC(io.ints(1, refs(i, 1, 2)));
    TOVU_LREC(io.ints(2, refs(i, 3, 12)));
    TOVU_LREC(io.ints(3, refs(i, 14, 15)));
    TOVU_LREC(io.reals(4, refs(r, 1, 5)));
    TOVU_LREC(io.reals(5, refs(r, 6, 7)));
    TOVU_LREC(io.ints(6, refs(i, 16, 22)));
    TOVU_LREC(io.ints(7, {&i(23), &i(24), &i(25), &i(26), &i(31)}));
    TOVU_LREC(io.reals(8, refs(r, 9, 12)));
    TOVU_LREC(io.reals(9, refs(r, 13, 14)));
    TOVU_LREC(io.reals(10, refs(r, 15, 18)));
    if (i(19) == 1 || i(19) == 3) {
        TOVU_LREC(io.ints(11, refs(i, 27, 30)));
        TOVU_LCOUNT(i(27), kMaxStageRows);
        for (int k = 1; k <= i(27); ++k)
            TOVU_LREC(io.reals(11 + k, {&c.SBET(k, 1), &c.SBET(k, 2)}));
    }
    if (i(20) == 1) {
        TOVU_LREC(io.ints(22, {&i(32)}));
        TOVU_LCOUNT(i(32), kMaxStageRows);
        for (int k = 1; k <= i(32); ++k)
            TOVU_LREC(io.reals(22 + k, {&c.SVOR(k, 1), &c.SVOR(k, 2), &c.SVOR(k, 3)}));
    }
    if (i(21) == 1) {
        TOVU_LREC(io.ints(33, {&i(33)}));
        TOVU_LCOUNT(i(33), kMaxStageRows);
        for (int k = 1; k <= i(33); ++k) {
            TOVU_LREC(io.ints(33 + k, {&c.SLI(k, 1), &c.SLI(k, 2), &c.SLI(k, 3)}));
            TOVU_LREC(io.reals(43 + k, {&c.SLR(k, 1), &c.SLR(k, 2), &c.SLR(k, 3), &c.SLR(k, 4)}));
        }
    }
    if (i(26) == 1) {
        TOVU_LREC(io.ints(54, {&i(34)}));
        TOVU_LREC(io.reals(55, refs(r, 19, 21)));
    }
    if (e.EBEM == 1) {
        const int st = lastda_design(io, e);
        if (st == kLastdaDesignUnread)
            c.SBEM = 2;
        else if (st != 0)
            return st;
    } else {
        c.SBEM = 2;
    }
    TOVU_LREC(io.ints(101, {&c.SGLEIT}));
    if (c.SGLEIT == 1)
        TOVU_LREC(io.reals(102, {&c.SETAGL}));
    TOVU_LREC(io.ints(103, refs(c.SLSW, 1, 3)));
    // The stage's own loads travel whenever the stage has them, also when they were copied from the
    // general loads (the first switch then says 2: not given in the file).
    if (c.SLSW(2) == 1) {
        TOVU_LREC(io.ints(kRecSurchargeCount, {&c.SNLA}));
        TOVU_LCOUNT(c.SNLA, kMaxSurcharges);
        for (int k = 1; k <= c.SNLA; ++k) {
            TOVU_LREC(
                io.ints(kRecSurchargeInts + k, {&c.SLAI(k, 1), &c.SLAI(k, 2), &c.SLAI(k, 3), &c.SLAI(k, 4)}));
            TOVU_LREC(io.reals(kRecSurchargeReals + k,
                               {&c.SLAR(k, 1), &c.SLAR(k, 2), &c.SLAR(k, 3), &c.SLAR(k, 4)}));
        }
        TOVU_LREC(io.ints(kRecSurchargeGroups, refs(c.SGULG, 1, 4)));
    }
    if (c.SLSW(3) == 1) {
        TOVU_LREC(io.ints(123, {&c.SNLW}));
        TOVU_LCOUNT(c.SNLW, kMaxWallLoads);
        for (int k = 1; k <= c.SNLW; ++k) {
            TOVU_LREC(io.ints(123 + k, {&c.SLWI(k, 1), &c.SLWI(k, 2)}));
            TOVU_LREC(io.reals(132 + k,
                               {&c.SLWR(k, 1), &c.SLWR(k, 2), &c.SLWR(k, 3), &c.SLWR(k, 4), &c.SLWR(k, 5)}));
        }
    }
    return 0;
}

#undef TOVU_LREC
#undef TOVU_LCOUNT

} // namespace tovu
