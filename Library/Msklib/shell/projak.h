// Projects of a drive and the current project: the project name and number of a project folder,
// the name of a project by its number, switching the current project, testing a drive, and the
// project dialog and project-list dialog of the program window.
#pragma once

#include "platform/runtime/text.h"

#include <string>
#include <string_view>

namespace msk {

// A project as the dialogs show it: drive "X:", name (38 characters) and number (1 to 80).
struct ProjectShown {
    std::string drive;
    plat::Text<38> name;
    int number = 0;
};

// The project folder of a drive letter and a number: "X:\VEMTRAX\Wn\D1\".
std::string project_folder_of(char drive, int number);

// The current project of record 6 of the folder file "rechnen": 1, or 0 when a file cannot be
// opened.
int Projak(std::string &drive, plat::Text<38> &name, int &number);
// The same for a project folder ("X:\VEMTRAX\Wn\D1\").
int Projnm(std::string_view folder, std::string &drive, plat::Text<38> &name, int &number);
// The name of project `number` on drive `letter` in the ANSI code page, a null after 38
// characters: 1, or 0 when its name file is missing.
int Namlis(char letter, int number, std::string &name);
// Makes the project current: record 6 of "rechnen", the window glue's project folder and line 1 of
// "nampr.txt". 1, or 0 when a file cannot be opened.
int Namprw(std::string_view drive, const plat::Text<38> &name, int number);
// 1 when the drive is usable (configured and there), 0 when it is not ready.
int Lfwtst(char letter);

// The project dialog: shows the current project, offers the project list (not while the project
// switch is locked). 1 with the project to switch to in `chosen`, 0 when cancelled.
int Projdl(ProjectShown &chosen);
// The project list: every project with a name file on every usable drive that holds a project.
// 1 with the chosen project, 0 when cancelled.
int Projli(ProjectShown &chosen);

} // namespace msk
