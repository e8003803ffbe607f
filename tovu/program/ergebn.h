// The stage result file "ergebn.dat": per sub-step a sequence of sections, each opened by a record
// with its code and one with its count (framed binary records, 32-bit reals, 16-bit integers).
//   1 subgrade points: five reals a point (modulus / 1000, limits of sides 1 and 2, pressure, depth)
//   2 pressure diagrams: eight reals a point (depth, earth pressure of side 1, water, four load
//     groups, earth resistance of side 2)
//   3 design points: seven reals a point (HDRUCU, HDRUCN, M, N, Q, deflection, depth), then the
//     extremes record of twelve reals in four groups of three: (max M, its N, its Q), (max Q, its M,
//     its N), (min M, its N, its Q), (min Q, its M, its N)
//   4 supports: the head moment, then per entry five reals (preload, force, displacement at
//     preload x 1000, displacement x 1000, level), its support number and its letter
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tovu {

struct ErgSection {
    std::int16_t code = 0;
    std::vector<std::vector<float>> rows; // sections 1 to 3: one row per point; 4: the five reals
    std::array<float, 12> extremes{};     // section 3
    float head_moment = 0;                // section 4
    std::vector<std::int16_t> numbers;    // section 4: support number (INULL for head and toe)
    std::vector<char> letters;            // section 4: "K", "A", "S", "R", "F"
};

// The number of reals in a row of the section (0 for an unknown code).
int ergebn_row_width(int code);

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
