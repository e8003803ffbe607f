// The result file of the engine: the record buffer, its writer and the file's name (putdat.cpp).
#pragma once

#include "Program/Qel/engine/engine.h"
#include "Program/Qel/files/mrvdat_records.h"

#include <memory>
#include <string>

namespace miravo {

// Clears the record buffer (code, five integers, fifteen reals) before a writer fills it.
void Clrarr(Engine &e);
// Writes the record buffer to the result file while the result-file switch is on and a file is open;
// also echoes it to the debug listing while a file "printdat" exists.
void Putdat(Engine &e);
// Fills the record buffer with the record `r` under `code` (the record's own unless it has several)
// and writes it as Putdat does.
template <class R> void Putdat(Engine &e, const R &r, int code = R::kCode) {
    e.cmrv.rec = qel::to_record(r, code);
    Putdat(e);
}
// Builds the 12-character name: the first six characters of the pattern, '.', and the last three
// digits of number + 1000 ("MRVDAT", 123 give "MRVDAT.123"); a number above 8999 gives ".999".
void Namseq(const std::string &pattern, std::string &name, int number);
// Opens the result file at the host path: a new file beside the old one, renamed over it at the close
// when every record went through. A file that cannot be created ends the run (end_unwritable).
std::unique_ptr<RecordWriter> open_result_file(const std::string &path);
// Closes the result file (the rename happens here); the record buffer stays. A result that cannot be
// written whole ends the run (end_unwritable), and the old file stays.
void close_results(Engine &e);
// Says that a file of the run cannot be written and ends the program with status 1 and no chain, so
// that no output program takes an old file for this run's (throws plat::ProgramEnd).
[[noreturn]] void end_unwritable(const std::string &path, int status);

} // namespace miravo
