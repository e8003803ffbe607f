// The folder table from the folder file: reading it at start-up with the project check and search,
// returning and storing folders, and the further routines on the records of the folder file.
#pragma once

#include "platform/runtime/text.h"

#include <string>
#include <string_view>

namespace msk {

// Length of a record of the folder file and the most characters of a folder path in it.
inline constexpr int kFolderRecord = 52;
inline constexpr int kFolderPathMax = 50;

// Reads the folder file name(1:name_length) on channel into the folder table, sets folder 6 to
// "\vemtrax\p1w\" and, when the project folder holds no position list "PLANN", searches the
// configured drives for a project and rewrites record 6 and "nampr.txt" to point to it. A missing
// or damaged folder file, and no project anywhere, stop the program with a message.
void Pfadx(int channel, int &status, int name_length, std::string_view name);
// The same for the other family: position list "PLAN.DAT", projects in "<drive>:\VEMTRAX\WW\D1\",
// folder 6 "<drive>:\VEMTRAX\p2w\" when found there; "nampr.txt" is not touched.
void Pfadx2(int channel, int &status, int name_length, std::string_view name);

// Points "nampr.txt" of the system folder to the project folder: its first line replaced, the other
// two kept.
void rewrite_nampr(const std::string &project);

// Folder n (80 characters) and its length.
void Pfadnr(int n, int &length, plat::Text<80> &path);
// Stores path as folder n with the length (cut to 0..80).
void Pfadst(int n, int &length, const plat::Text<80> &path);
// Code n and its number.
void Pfkode(int n, int &number, plat::Text<5> &code);
// Reads the codes 1 to 14 from records 2 and 3 of the folder file.
void Pfkodl(int channel, int &status, int name_length, std::string_view name);
// Writes folder n into record n + 4 (at least 5) of the folder file; sets it in the table when
// store is 1.
void Pfadsw(int n, int length, const plat::Text<80> &path, int channel, int &status, int store,
            int name_length, std::string_view name);
// Writes record recno of the folder file with (length up to 50, text(1:50)).
void Pfrecw(int recno, int length, std::string_view text, int channel, int &status, int name_length,
            std::string_view name);
// Reads record recno of the folder file: its length (at most 50) and its text.
void Pfrecl(int recno, int &length, plat::Text<50> &text, int channel, int &status, int name_length,
            std::string_view name);

} // namespace msk
