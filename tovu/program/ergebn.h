// The stage result file "ergebn.dat": per sub-step a sequence of sections, each opened by a record
// with its code and one with its count (framed binary records, 32-bit reals, 16-bit integers). The
// rows of each section are the structs of ergebn_records.h; section 3 ends with its extremes, section
// 4 has the head moment before its entries.
#pragma once

#include "tovu/program/ergebn_records.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tovu {

// Writes one section on the open channel; returns 0 or the channel's status.
int write_erg_section(int unit, ErgSection &s);
// Reads the next section; returns 0, plat::kIoEof at the end of the file, or an error status (an
// unknown section code or a count beyond 200 is an error).
int read_erg_section(int unit, ErgSection &s);

// Writes the results of the current sub-step (RECH, AUSHUB, GRUBE and the pressure diagrams) on
// channel KANAL(4), which the caller has opened for appending, and derives its summary values in
// RECH. KIND 0 the only sub-step, 1 the first of several, 2 a later one. FAKT is the width factor by
// which the forces per metre become forces per pile. ISTAT 0, 21 too many design points or no
// pressure diagram, 1 the added embedment could not be computed, or the channel's status.
void Scherg(std::int16_t &ISTAT, float &FAKT, std::int16_t KIND);

} // namespace tovu

namespace tovu {

// The sections of the open file as text, one record a line, each value with its label:
//   "ABSCHNITT 2", "ANZAHL 12", "DRUCK TIEFE=1.5 ERDDRUCK=... ", ..., "EXTREMA MMAX=... ",
//   "KOPFMOMENT ...", "STUETZUNG ...", "NUMMER 1", "ZEICHEN A".
// Reals are written with nine significant digits. Returns 0 at the end of the file or the status
// of the first record that cannot be read (the lines before it are in out).
int ergebn_text(int unit, std::vector<std::string> &out);

} // namespace tovu
