// The beam programs' state for the harnesses of their files: the input read into the blocks as the
// output program reads it, and its input echo written as the output program lists it.
#pragma once

#include "Program/Qel/Qel0123/ardtxt.h"
#include "Program/Qel/Qel0123/atxte1.h"
#include "Program/Qel/Qel0123/atxte2.h"
#include "Program/Qel/Qel0123/rddfts.h"
#include "Program/Qel/Qel0123/testing/beam_testing.h"
#include "Program/Qel/Qel0123/wrdat.h"
#include "Program/Qel/output/ruvcom.h"
#include "fuzz/fuzz_tree.h"
#include "incl/ardcom.h"
#include "incl/qwmeta.h"

namespace fuzz {

inline constexpr int kPrintUnit = 10;

// A file of the sources' data folder.
inline std::string shipped_data(const char *name) {
    const std::string shipped = FUZZ_SHIPPED;
    return plat::slurp(shipped.substr(0, shipped.find(':')) + "/" + name).value_or("");
}

// The lines of the sample beam's input file.
inline const std::vector<std::string> &sample_beam() {
    static const std::vector<std::string> lines = lines_of(shipped_data("demo/zweifeldtraeger.arb1"));
    return lines;
}

// The blocks back to a new input's defaults.
inline void beam_defaults() {
    qel::test::reset_blocks();
    qel::Rddfts();
}

// Reads the input lines into the blocks; the reader's status.
inline int load_beam(const std::vector<std::string> &lines) {
    qel::test::memory_lines(31, lines);
    int unit = 31, st = 0;
    qel::Rddat(unit, st);
    return st;
}

// The print list in memory on its unit, the template cache emptied.
inline void start_listing() {
    qel::reset_ardcom();
    qel::ardcom.capacity = -20000;
    qel::reset_output_blocks();
    msk::qwmeta.kanakt = kPrintUnit;
    qel::test::memory_lines(kPrintUnit);
}

// The input echo of the output program's listing, in its order around the load count.
inline void list_input() {
    int unit = kPrintUnit;
    const plat::Text<8> prefix("POS00001");
    qel::unpack_load_count();
    qel::Atxte1(unit, prefix);
    qel::pack_load_count();
    qel::Atxte2(unit, prefix);
    qel::unpack_load_count();
}

} // namespace fuzz
