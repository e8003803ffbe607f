// The excavation programs' state for the harnesses of their files: the blocks of the run control
// back to their start, the four channels and the work folder as the programs set them.
#pragma once

#include "fuzz/fuzz_tree.h"
#include "incl/aushub.h"
#include "incl/eindat.h"
#include "incl/grube.h"
#include "incl/rech1.h"
#include "incl/tovucm.h"
#include "incl/tvdatei.h"
#include "tovu/program/program_blocks.h"

namespace fuzz {

inline constexpr int kInputUnit = 21;
inline constexpr int kWorkUnit = 24;

inline const Tree &excavation(std::string_view name) {
    const Tree &t = tree(name);
    reset_shell();
    tovu::reset_program_blocks();
    tovu::tovucm = tovu::Tovucm{};
    tovu::tovucm.KANAL(1) = kInputUnit;
    tovu::tovucm.KANAL(2) = 22;
    tovu::tovucm.KANAL(3) = 23;
    tovu::tovucm.KANAL(4) = kWorkUnit;
    tovu::tvdatei.IORDN = 4;
    tovu::rech = tovu::Rech{};
    tovu::grube = tovu::Grube{};
    tovu::aushub = tovu::Aushub{};
    return t;
}

// The input as the work file `name`; false when it cannot be written (the input is passed over).
inline bool work_file(const Tree &t, const char *name, std::string_view bytes) {
    return plat::replace_file(t.work / name, bytes) == 0;
}

} // namespace fuzz
