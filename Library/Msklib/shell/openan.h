// Opening and closing of every file of the programs: the folder of the folder table joined with the
// name, the open mode, form and access as small numbers, and the end of the program with an error
// box when a file cannot be opened.
#pragma once

#include "platform/runtime/text.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace msk {

// The longest legacy path Openan builds (folder length + name length).
inline constexpr int kOpenanPathMax = 70;

// Opens channel on folder(1:length) + name(1:name_length); folder 0 takes the name alone.
//   status  in: -1 makes a missing file a result (status 1) instead of an error box;
//           out: 0 opened, 1 missing, 6414 "LPOSN" refused, or the existence test (mode 5).
//   mode    1 new, 2 old, 3 open or create, 4 delete (wildcards; read-only files stay), 5 exists
//   form    1 text, 2 binary;  access 1 direct (record length in bytes), 2 sequential, 3 append
//   spare   not read.
// A file that cannot be opened shows the error box and ends the program with "ENDE " (throws
// plat::ProgramEnd). A path longer than 70 characters, or a name that would leave its folder, is
// refused the same way instead of opening another file. A channel that is open is closed first.
void Openan(int channel, int &status, int name_length, std::string_view name, int mode, int form, int access,
            int record_length, int folder, int spare);
template <std::size_t N>
void Openan(int channel, int &status, int name_length, const plat::Text<N> &name, int mode, int form,
            int access, int record_length, int folder, int spare) {
    Openan(channel, status, name_length, name.view(), mode, form, access, record_length, folder, spare);
}

// Closes the channel, keeping the file; the status becomes 0, or the error of a write or of the
// close itself, which is also shown in an error box: the file is then as it was before, the old
// one kept whole where there was one (the box says so), else none written.
void Closan(int channel, int &status);
// Closan for a file the run cannot go on without, after writes whose first failure is `written`
// (0 none). A file not written (a failed write, or the close) shows the box and ends the program
// with exit code kExitFatal; after a failed write the channel is dropped, not closed, so a file
// being replaced stays as it was.
void Closan_or_end(int channel, int written);
// The same for a file the run can go on without: shows the box and returns the failure (0: written).
int Closan_checked(int channel, int written);
// The same; the third argument is not read.
void Closat(int channel, int &status, int spare);

// Folder n of the folder table (allgpf) in its used length: the folder Openan puts before a name.
std::string folder_path(int n);
// The legacy path Openan builds for a folder and a name (no checks); for messages and tests.
std::string openan_path(int name_length, std::string_view name, int folder);

} // namespace msk
