// The readable text form of a position's input: read into the input image and the stage cases,
// and written as the position's input file (framed binary records in the order its reader expects).
//
// The text form, one statement a line ("#" starts a comment outside quotes):
//   NAME = value ...            a field of the input image by its name (EHOK, EKW, ENSCH, ...)
//   NAME(i) = v1 v2 ...         elements from i on; with two or three indices the values run along
//                               the last one and missing trailing indices start at 1, so
//                               ESCH(2,1) = 16 values gives the 16 properties of layer 2, side 1
//   STUFE n ... ENDE            the case data of stage n (R75(k), R76(k), SBET(i), ..., EATIT,
//                               EKATYP, EZAUS); stages come in order 1, 2, ...; their count is NAUS
//   OHNE ANHANG                 the file ends after the print switches (no optional tail)
// Texts stand in double quotes (UTF-8, stored in code page 850); integer fields take integers only.
#pragma once

#include "incl/eindat.h"

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace tovu {

struct TovuInput {
    Eindat image{};
    std::array<StageCase, kMaxStages + 1> stages{}; // 1-based
    bool tail = true;                               // write the optional tail (R103 to R150)
};

// Parses the text form. Returns "" or the German message "Zeile N: ..." of the first fault.
std::string parse_tovu_input(std::string_view text, TovuInput &in);

// Writes the input file to the host path through a new file and a rename. Returns "" or a German
// message.
std::string write_tovu_input(TovuInput &in, const std::filesystem::path &file);

} // namespace tovu
