// The record order of the position's input file "ARB1", written once for its reader (Datinp) and its
// writer (the input stand-in of the environment). An Io offers record(items) -> status, the hooks
// stage_begin/done(stage) around the stage records of the main part, the hooks
// tail_stage_begin/done(stage) around the stage records of the optional tail, bad_count(name, value,
// bound) and bad_switch(text).
#pragma once

#include "incl/eindat.h"
#include "tovu/program/lastda_plan.h"
#include "tovu/program/meldung.h"
#include "tovu/program/record_items.h"

namespace tovu {

namespace plan_detail {
// Zero and the bound itself both pass: with a bound of 10, counts 0 and 10 are accepted, -1 and 11
// are not. The hook only receives the name, value and bound; the false result is what makes the
// caller return the status.
template <class Io> bool count_ok(Io &io, const char *name, std::int32_t n, int bound) {
    if (n >= 0 && n <= bound)
        return true;
    io.bad_count(name, n, bound);
    return false;
}
// Every stage switch within its values; the first one outside is handed to the Io.
template <class Io> bool switches_ok(Io &io, StageCase &c) {
    // The whole table is walked whichever record was just handled, so switches that a later record
    // fills must already lie within their values when a stage begins.
    for (const StageSwitch &s : kStageSwitches) {
        if (const std::int32_t v = s.at(c); v < 0 || v > s.hi) {
            io.bad_switch(switch_text(s, v));
            return false;
        }
    }
    return true;
}
} // namespace plan_detail

// The macro returns from the function that uses it, so that function must return int and have `io`
// in scope. The do/while makes it one statement, which lets it stand as the unbraced body of an if
// or a for.
#define TOVU_REC(...)                                                                                        \
    do {                                                                                                     \
        if (int st_ = io.record(record_items(__VA_ARGS__)); st_ != 0)                                        \
            return st_;                                                                                      \
    } while (0)
// A record of a stage: its switches are checked as soon as they are read.
#define TOVU_SREC(...)                                                                                       \
    do {                                                                                                     \
        TOVU_REC(__VA_ARGS__);                                                                               \
        if (!plan_detail::switches_ok(io, c))                                                                \
            return kSwitchOutside;                                                                           \
    } while (0)
// Belongs after the record that holds the count and before the loop that runs to it, since the
// loop uses the count as an index bound.
#define TOVU_COUNT(name, n, bound)                                                                           \
    do {                                                                                                     \
        if (!plan_detail::count_ok(io, name, n, bound))                                                      \
            return kInputCountBeyondBound;                                                                   \
    } while (0)

// The layers of one side (R25 to R31, R36 to R42).
template <class Io> int input_layers(Io &io, Eindat &e, int side) {
    // Relies on input_main having checked ENSCH(side) against kMaxLayers; no check is repeated
    // here. A count of 0 handles no record. Each layer takes seven records: the name, sixteen
    // values split 4, 4, 3, 3 and 2, and ESKAW.
    for (int i = 1; i <= e.ENSCH(side); ++i) {
        // Picks the k-th layer array at this layer and side: for layer 2 of side 1, p(5) is
        // ESCH(5)(2, 1).
        auto p = [&](int k) { return Item(e.ESCH(k)(i, side)); };
        TOVU_REC(e.ESNAM(i, side));
        TOVU_REC(p(1), p(2), p(3), p(4));
        TOVU_REC(p(5), p(6), p(7), p(8));
        TOVU_REC(p(9), p(10), p(11));
        TOVU_REC(p(12), p(13), p(14));
        TOVU_REC(p(15), p(16));
        TOVU_REC(e.ESKAW(i, side));
    }
    return 0;
}

// The subgrade table of one side (R32 to R34, R43 to R45).
template <class Io> int input_subgrade(Io &io, Eindat &e, int side) {
    TOVU_REC(e.EBKS(side));
    // With any value other than 1 the side ends after this one record, and ENBK(side) keeps the
    // value it had before.
    if (e.EBKS(side) != 1)
        return 0;
    TOVU_REC(e.ENBK(side));
    TOVU_COUNT(side == 1 ? "ENBK(1)" : "ENBK(2)", e.ENBK(side), kMaxLayers);
    for (int i = 1; i <= e.ENBK(side); ++i)
        TOVU_REC(e.EBKM(i, side), e.EBKZ(i, side));
    return 0;
}

// The design ranges of a stage (R86 to R88, R91 to R93).
template <class Io> int input_ranges(Io &io, StageCase &c) {
    TOVU_REC(c.SNB);
    TOVU_COUNT("Bemessungsbereiche", c.SNB, kMaxStageRows);
    // Two records per range, so SNB = 3 gives seven records with the count.
    for (int i = 1; i <= c.SNB; ++i) {
        TOVU_REC(c.SBK(i));
        TOVU_REC(c.SBV(i));
    }
    return 0;
}

// The case data of the current stage in the main part (R75 to R95).
template <class Io> int input_stage(Io &io, Eindat &e, int s) {
    // There is one StageCase for all stages, and each pass works on the same object. Whatever must
    // outlive the stage has to be moved by the stage hooks of the Io.
    StageCase &c = e.stage;
    Items r75;
    // The record has 34 values, but the 13th lives in EKATYP(s), which is kept per stage. R75(13)
    // is therefore not touched here, and the items must be added in this order to keep the others
    // in their places.
    add_range(r75, c.R75, 1, 12);
    r75.emplace_back(e.EKATYP(s));
    add_range(r75, c.R75, 14, 34);
    // The check has to come before R75(19), R75(20) and R75(21) decide below which records follow;
    // a wrong switch would shift every later record.
    TOVU_SREC(r75);
    Items r76;
    // Same pattern as the record before: of 21 values the 8th is EZAUS(s), and R76(8) is passed
    // over.
    add_range(r76, c.R76, 1, 7);
    r76.emplace_back(e.EZAUS(s));
    add_range(r76, c.R76, 9, 21);
    TOVU_REC(r76);
    // The count R75(27) came with the first record but is checked only when its table follows. A
    // count outside the bound goes unreported while the switch is off; the same holds for R75(32)
    // and R75(33).
    if (c.R75(19) == 1 || c.R75(19) == 3) {
        TOVU_COUNT("Bettungspunkte", c.R75(27), kMaxStageRows);
        for (int i = 1; i <= c.R75(27); ++i)
            TOVU_REC(c.SBET(i, 1), c.SBET(i, 2));
    }
    if (c.R75(20) == 1) {
        TOVU_COUNT("Vordruckpunkte", c.R75(32), kMaxStageRows);
        for (int i = 1; i <= c.R75(32); ++i)
            TOVU_REC(c.SVOR(i, 1), c.SVOR(i, 2), c.SVOR(i, 3));
    }
    if (c.R75(21) == 1) {
        TOVU_COUNT("Bauzustandslasten", c.R75(33), kMaxStageRows);
        // Two records per load, first the three SLI values, then the four SLR values.
        for (int i = 1; i <= c.R75(33); ++i) {
            TOVU_REC(c.SLI(i, 1), c.SLI(i, 2), c.SLI(i, 3));
            TOVU_REC(c.SLR(i, 1), c.SLR(i, 2), c.SLR(i, 3), c.SLR(i, 4));
        }
    }
    // EBEM and EKW come from the main part before the stages. input_main lets through EKW 1 to 4
    // only, so with EBEM = 1 exactly one of this block and the next one applies.
    if (e.EBEM == 1 && (e.EKW == 1 || e.EKW == 2)) {
        TOVU_SREC(c.SBEM);
        if (c.SBEM == 1) {
            Items r82;
            add_range(r82, c.SBSW, 1, 5);
            TOVU_SREC(r82);
            // Of the five SBSW values, the 1st, 2nd and 4th each bring further records, in that
            // order; the 3rd and 5th bring none.
            if (c.SBSW(1) == 1) {
                TOVU_REC(c.SNP);
                TOVU_COUNT("Bemessungspunkte", c.SNP, kMaxStageRows);
                for (int i = 1; i <= c.SNP; ++i) {
                    TOVU_REC(c.SPZ(i));
                    TOVU_REC(c.SPI(i, 1), c.SPI(i, 2));
                }
            }
            if (c.SBSW(2) == 1) {
                if (int st = input_ranges(io, c); st != 0)
                    return st;
            }
            if (c.SBSW(4) == 1) {
                Items r89;
                add_range(r89, c.SBFAK, 1, 5);
                TOVU_REC(r89);
            }
        }
    }
    if (e.EBEM == 1 && (e.EKW == 3 || e.EKW == 4)) {
        // Both switches share one record here, and the ranges follow only if both are 1.
        TOVU_SREC(c.SBEM, c.SBBER);
        if (c.SBEM == 1 && c.SBBER == 1) {
            if (int st = input_ranges(io, c); st != 0)
                return st;
        }
    }
    // Stands in every stage, whatever EBEM and EKW are.
    TOVU_SREC(c.SGLEIT);
    if (c.SGLEIT == 1)
        TOVU_REC(c.SETAGL);
    return 0;
}

// Records R1 to R102, the part every file holds.
template <class Io> int input_main(Io &io, Eindat &e) {
    TOVU_REC(e.ETITEL(1));
    TOVU_REC(e.ETITEL(2));
    TOVU_REC(e.ETITEL(3));
    TOVU_REC(e.EHOK, e.EHNN);
    TOVU_REC(e.EKW, e.EKK, e.EKVOR);
    TOVU_REC(e.EKEN4, e.EKEN2, e.EKEN3);
    // EKW decides the records here, in the second switch below, in the stages and in the tail, so
    // a value outside 1 to 4 must stop the plan at once.
    switch (e.EKW) {
    case 1: {
        TOVU_REC(e.EBKL(1));
        Items r8;
        add_range(r8, e.EWR, 1, 5);
        TOVU_REC(r8);
        break;
    }
    case 2:
        TOVU_REC(e.EBKL(2));
        // The file order differs from the index order: the first two values go to EWR(7) and
        // EWR(6), the last two to EWR(12) and EWR(11). Sorting the arguments would swap values
        // without any error.
        TOVU_REC(e.EWR(7), e.EWR(6), e.EWR(8), e.EWR(9), e.EWR(10), e.EWR(12), e.EWR(11));
        break;
    case 3: {
        TOVU_REC(e.EPSER);
        TOVU_REC(e.EBKL(3), e.EPKIND, e.EPB1, e.EPB2);
        Items r13;
        add_range(r13, e.EWR, 13, 19);
        TOVU_REC(r13);
        break;
    }
    case 4:
        TOVU_REC(e.EBKL(4), e.ESPTAB);
        TOVU_REC(e.EWR(20), e.EWR(21));
        // With ESPTAB = 1 the sheet table stands here, and the three records of the other branch
        // come later, in the optional tail.
        if (e.ESPTAB == 1) {
            TOVU_REC(e.ENSP);
            TOVU_COUNT("ENSP", e.ENSP, kMaxSheetRows);
            for (int i = 1; i <= e.ENSP; ++i)
                TOVU_REC(e.ESPT(i, 1), e.ESPT(i, 2), e.ESPT(i, 3), e.ESPT(i, 4), e.ESPT(i, 5), e.ESPT(i, 6));
        } else {
            TOVU_REC(e.ESPN1, e.ESPN2);
            TOVU_REC(e.ESPC1, e.ESPC2, e.ESPC3);
            TOVU_REC(e.EWR(22), e.EWR(23));
        }
        break;
    default:
        // The count hook serves as the message for EKW too; a value below 1 is also reported with
        // the bound 4.
        io.bad_count("EKW", e.EKW, 4);
        return kInputCountBeyondBound;
    }
    Items r21, r22, r23;
    add_range(r21, e.EKEP, 1, 5);
    add_range(r22, e.EKEP, 6, 10);
    add_range(r23, e.EREP, 1, 5);
    TOVU_REC(r21);
    TOVU_REC(r22);
    TOVU_REC(r23);

    TOVU_REC(e.ENSCH(1));
    // This check protects input_layers, which indexes by the count without looking at it again.
    TOVU_COUNT("ENSCH(1)", e.ENSCH(1), kMaxLayers);
    if (int st = input_layers(io, e, 1); st != 0)
        return st;
    if (int st = input_subgrade(io, e, 1); st != 0)
        return st;
    TOVU_REC(e.ENSCH(2), e.EBOSW);
    TOVU_COUNT("ENSCH(2)", e.ENSCH(2), kMaxLayers);
    if (int st = input_layers(io, e, 2); st != 0)
        return st;
    if (int st = input_subgrade(io, e, 2); st != 0)
        return st;

    TOVU_REC(e.ENLA, e.ELAALL);
    TOVU_COUNT("ENLA", e.ENLA, kMaxSurcharges);
    for (int i = 1; i <= e.ENLA; ++i) {
        TOVU_REC(e.ELAZ(i), e.ELAXA(i), e.ELAXE(i), e.ELAQ(i));
        TOVU_REC(e.ELAART(i), e.ELAKB(i), e.ELATYP(i), e.ELAGR(i));
    }
    TOVU_REC(e.EGULG(1), e.EGULG(2), e.EGULG(3), e.EGULG(4));
    TOVU_REC(e.ENLW, e.ELWALL);
    TOVU_COUNT("ENLW", e.ENLW, kMaxWallLoads);
    for (int i = 1; i <= e.ENLW; ++i) {
        TOVU_REC(e.ELWQ(i), e.ELWZA(i), e.ELWZE(i), e.ELWHA(i), e.ELWHE(i));
        TOVU_REC(e.ELWART(i), e.ELWTYP(i));
    }
    TOVU_REC(e.ETKOPT, e.ETKSW, e.ENTK);
    TOVU_COUNT("ENTK", e.ENTK, kMaxFactorRows);
    for (int i = 1; i <= e.ENTK; ++i) {
        TOVU_REC(e.ETKI(i));
        TOVU_REC(e.ETKF(i, 1), e.ETKF(i, 2), e.ETKF(i, 3), e.ETKF(i, 4), e.ETKF(i, 5));
    }

    // Must be known before the stages and the tail, which both choose their records by it.
    TOVU_REC(e.EBEM);
    switch (e.EKW) {
    case 1:
        TOVU_REC(e.ENQ, e.EQNORM, e.EQMIN);
        TOVU_REC(e.EQWERT(1), e.EQWERT(2), e.EQWERT(3));
        // The record between the count and this check does not depend on ENQ, so the check may
        // wait until just before the rows.
        TOVU_COUNT("ENQ", e.ENQ, kMaxRectRows);
        for (int i = 1; i <= e.ENQ; ++i) {
            Items row;
            for (int k = 1; k <= 8; ++k)
                row.emplace_back(e.EQREC(i, k));
            TOVU_REC(row);
            TOVU_REC(e.EQSYM(i, 1), e.EQSYM(i, 2), e.EQSYM(i, 3));
        }
        break;
    case 2:
        TOVU_REC(e.EQNORM, e.EQMIN);
        TOVU_REC(e.EQWERT(1), e.EQWERT(2), e.EQWERT(3));
        TOVU_REC(e.EQKR(1), e.EQKR(2), e.EQKR(3), e.EQKR(4));
        break;
    case 3:
        TOVU_REC(e.EQNORM, e.EQRIS(1), e.EQRIS(2));
        TOVU_REC(e.EQST(1), e.EQST(2), e.EQST(3));
        break;
    // Only EKW = 4 arrives here, because the first switch has already refused everything outside 1
    // to 4.
    default:
        TOVU_REC(e.EQNORM, e.EQRIS(3));
        TOVU_REC(e.EQSP);
        break;
    }

    TOVU_REC(e.ENAL, e.EALALL);
    TOVU_COUNT("ENAL", e.ENAL, kMaxSupports);
    for (int i = 1; i <= e.ENAL; ++i) {
        TOVU_REC(e.EALK(i));
        TOVU_REC(e.EALZ(i), e.EALN(i), e.EALW(i));
        TOVU_REC(e.EALX(i), e.EALS(i), e.EALV(i));
        TOVU_REC(e.EALD(i), e.EALF(i));
    }

    TOVU_REC(e.NAUS);
    // Written out instead of using TOVU_COUNT, which would accept 0: a file needs at least one
    // stage.
    if (e.NAUS < 1 || e.NAUS > kMaxStages) {
        io.bad_count("NAUS", e.NAUS, kMaxStages);
        return kInputCountBeyondBound;
    }
    // The titles of all stages stand together ahead of the first stage: with NAUS = 3, three
    // titles, then the records of stages 1, 2 and 3.
    for (int s = 1; s <= e.NAUS; ++s)
        TOVU_REC(e.EATIT(s));
    for (int s = 1; s <= e.NAUS; ++s) {
        // A non-zero status of a hook ends the plan like one of a record. If the records of a
        // stage fail, stage_done is not called for it.
        if (int st = io.stage_begin(s); st != 0)
            return st;
        if (int st = input_stage(io, e, s); st != 0)
            return st;
        if (int st = io.stage_done(s); st != 0)
            return st;
    }

    // Seven records of fixed length, 140 values in all, independent of the number of stages.
    Items r96, r97, r98, r99, r100, r101, r102;
    add_range(r96, e.EDRU, 1, 40);
    add_range(r97, e.EDR70, 1, 20);
    add_range(r98, e.EDR74, 1, 20);
    add_range(r99, e.EDR75, 1, 20);
    add_range(r100, e.EDR7, 1, 10);
    add_range(r101, e.EDR80, 1, 20);
    add_range(r102, e.EDR100, 1, 10);
    for (const Items *r : {&r96, &r97, &r98, &r99, &r100, &r101, &r102})
        TOVU_REC(*r);
    return 0;
}

// The stage loads of the optional tail (R126 to R133) for the current stage.
template <class Io> int input_tail_stage(Io &io, Eindat &e) {
    StageCase &c = e.stage;
    TOVU_SREC(c.SLSW(1), c.SLSW(2), c.SLSW(3));
    // Both switches must be 1. The closing SGULG record belongs to this block as well and is
    // absent without it, though it does not depend on SNLA.
    if (c.SLSW(1) == 1 && c.SLSW(2) == 1) {
        TOVU_REC(c.SNLA);
        TOVU_COUNT("Auflasten der Stufe", c.SNLA, kMaxSurcharges);
        for (int i = 1; i <= c.SNLA; ++i) {
            TOVU_REC(c.SLAI(i, 1), c.SLAI(i, 2), c.SLAI(i, 3), c.SLAI(i, 4));
            TOVU_REC(c.SLAR(i, 1), c.SLAR(i, 2), c.SLAR(i, 3), c.SLAR(i, 4));
        }
        TOVU_REC(c.SGULG(1), c.SGULG(2), c.SGULG(3), c.SGULG(4));
    }
    if (c.SLSW(1) == 1 && c.SLSW(3) == 1) {
        TOVU_REC(c.SNLW);
        TOVU_COUNT("Wandlasten der Stufe", c.SNLW, kMaxWallLoads);
        for (int i = 1; i <= c.SNLW; ++i) {
            TOVU_REC(c.SLWI(i, 1), c.SLWI(i, 2));
            TOVU_REC(c.SLWR(i, 1), c.SLWR(i, 2), c.SLWR(i, 3), c.SLWR(i, 4), c.SLWR(i, 5));
        }
    }
    return 0;
}

// The supports with moment rounding of the envelope design (R110 to R112, R115 to R117).
template <class Io> int input_rounding(Io &io, Eindat &e) {
    // EHASR must have been handled by the caller just before: input_tail takes it from a record of
    // four values for EKW 1 and 2, and from a record of its own for EKW 3 and 4.
    if (e.EHASR != 1)
        return 0;
    TOVU_REC(e.EHNASR);
    TOVU_COUNT("EHNASR", e.EHNASR, kMaxEnvelopeRows);
    for (int i = 1; i <= e.EHNASR; ++i) {
        TOVU_REC(e.EHASL(i));
        TOVU_REC(e.EHBASR(i));
    }
    return 0;
}

// Records R103 to R150, the optional tail. A non-zero status ends it (an early end is allowed).
template <class Io> int input_tail(Io &io, Eindat &e) {
    if (e.EBEM == 1 && e.EKW == 4)
        TOVU_REC(e.ESPPRO(1), e.ESPPRO(2), e.ESPPRO(3), e.ESPPRO(4), e.ESPPRO(5));
    TOVU_REC(e.EHUELL);
    TOVU_REC(e.EHBEM);
    // The EHBEM record is present in either case, but without EBEM = 1 its value is replaced by 2,
    // which switches off both blocks below that ask for 1. The change is made in `e` itself, so it
    // also reaches the caller's data.
    if (e.EBEM != 1)
        e.EHBEM = 2;
    if (e.EHBEM == 1 && (e.EKW == 1 || e.EKW == 2)) {
        TOVU_REC(e.EHBER, e.EHASR, e.EHBIE, e.EHRIS);
        if (e.EHBER == 1) {
            TOVU_REC(e.EHNBER);
            TOVU_COUNT("EHNBER", e.EHNBER, kMaxEnvelopeRows);
            for (int i = 1; i <= e.EHNBER; ++i) {
                TOVU_REC(e.EHBZ(i));
                TOVU_REC(e.EHBA(i), e.EHBQ(i));
            }
        }
        if (int st = input_rounding(io, e); st != 0)
            return st;
        if (e.EHRIS == 1)
            TOVU_REC(e.EHRISW(1), e.EHRISW(2), e.EHRISW(3), e.EHRISW(4), e.EHRISW(5));
    }
    if (e.EHBEM == 1 && (e.EKW == 3 || e.EKW == 4)) {
        TOVU_REC(e.EHASR);
        if (int st = input_rounding(io, e); st != 0)
            return st;
    }
    if (e.EKW == 4) {
        for (int k = 1; k <= 5; ++k)
            TOVU_REC(e.ESPOPT(k));
        // Counterpart of the ESPTAB branch in input_main: these fields are handled there or here,
        // never in both places.
        if (e.ESPTAB == 1) {
            TOVU_REC(e.ESPN1, e.ESPN2);
            TOVU_REC(e.ESPC1, e.ESPC2, e.ESPC3);
            TOVU_REC(e.EWR(22), e.EWR(23));
        }
    }
    // NAUS comes from the main part. After it, e.stage holds what the last stage left, and nothing
    // here selects stage s: that is up to tail_stage_begin.
    for (int s = 1; s <= e.NAUS; ++s) {
        if (int st = io.tail_stage_begin(s); st != 0)
            return st;
        if (int st = input_tail_stage(io, e); st != 0)
            return st;
        if (int st = io.tail_stage_done(s); st != 0)
            return st;
    }
    Items r134;
    add_range(r134, e.ER134, 1, 100);
    TOVU_REC(r134);
    // One record per option, not per stage: record k holds option k of all kMaxStages stages,
    // including those beyond NAUS, so the length does not vary with the position.
    for (int k = 1; k <= 14; ++k) {
        Items r;
        for (int s = 1; s <= kMaxStages; ++s)
            r.emplace_back(e.ESOPT(s, k));
        TOVU_REC(r);
    }
    TOVU_REC(e.EDSNORM);
    TOVU_REC(e.EGAMF, e.EGAMM, e.EGAM3);
    return 0;
}

#undef TOVU_REC
#undef TOVU_SREC
#undef TOVU_COUNT

} // namespace tovu
