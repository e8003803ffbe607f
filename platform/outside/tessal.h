// The outside service library of the programs: message boxes, program start and chaining, position
// locks, the user name and file copies. Our own small stand-in, written from what the callers need.
//
// Chaining: Run_Next_Program and Run_Next_Windows_Program record what is to follow; the program's
// main ends (plat::ProgramEnd), closes its channels and then run_program carries the request out:
// by execv of a program of the suite or the environment, looked up without regard to case in the
// program folder (".EXE" optional), never through a shell and never a name outside that list; or,
// in chain-log mode, by a line in the chain log. Configuration ([chain] mode=exec|log, log=FILE;
// [programs] dir=FOLDER[:FOLDER...] and NAME=executable for further programs; VEMTRAX_CHAIN_LOG forces the
// log).
#pragma once

#include "platform/runtime/guarded.h"
#include "platform/runtime/text.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

struct ProgramEnd;

// ---- boxes ---------------------------------------------------------------------------------
// Error box of a failed file open: the legacy path (up to a null character), its host path when it
// maps to one, and the error number with its meaning. Goes through the message hook.
void Error_Message_Openan(std::string_view path, int number);
void Error_Message(std::string_view text);
void mesbox(std::string_view text);

// ---- chaining ------------------------------------------------------------------------------
struct ChainRequest {
    bool windows = false;          // a command line (editor, project manager) rather than a program name
    std::string command;           // as the program passed it, up to a null character
    std::filesystem::path program; // the executable found
    std::vector<std::string> args; // argv[1..]
};

// Records the next program; returns 0, or 1 when the name is no program of the suite (a box then
// says so and nothing will be started).
int Run_Next_Program(std::string_view command);
// Records an editor or project-manager command line ("Brixt32.exe /p /s P /prj F /pos X",
// "QXMAN.EXE /s P"), split into its arguments without a shell.
int Run_Next_Windows_Program(std::string_view command_line);
// No editor window stays open between programs, so the file is never shown already: 0.
int Run_MDI_Window(std::string_view path);
void SetForeground_VemtraxQXManager();
void Aktualisieren_VemtraxQXManager();

// True when a chain request is only written to the chain log and no program is started.
bool chain_only_logged();
// What is to follow, if anything (tests read it; run_program carries it out).
const std::optional<ChainRequest> &pending_chain();
void clear_pending_chain();
// Splits a command line of the editor or project manager into program token and arguments.
std::vector<std::string> split_windows_command(std::string_view command_line);
// The executable for a program name of the suite, empty when there is none.
std::filesystem::path find_program(std::string_view name);

// Runs a program's body: catches its end (a fault of its own too, see program_end_of), closes every
// channel and carries out the chain request. Returns the exit code (exec does not return when it
// succeeds).
int run_program(const std::function<void()> &body);
// The same after a ProgramEnd was caught elsewhere.
int finish_program(const ProgramEnd &end);
// How the body of a program's main ends: the ProgramEnd it throws, exit code 0 when it returns. After
// a fault (any other exception, told as run_guarded tells it) after_fault, when given, gets the
// fault's message and names what follows by throwing a ProgramEnd; the end then has exit code
// kExitFault and the message as its reason, and without one nothing follows.
ProgramEnd program_end_of(const std::function<void()> &body,
                          const std::function<void(const std::string &message)> &after_fault = {});

// ---- position locks ------------------------------------------------------------------------
// Lock files "<project folder>/.locks/pos<number>.lck" created atomically, recording user, host and
// process. A program never trips over its own lock, nor over one left on this host by a process
// that no longer runs; a live program holds its position against every other, of its own user too.
// locked: 0 free, 1 held by another program, 2 no lock can be kept there (a folder or a link at the
// lock's place).
void IsPositionLocked(int number, int &locked, std::string_view project_folder);
// Returns 0 when the lock is held now, 1 when another program holds it, 2 when the lock cannot be
// created (full disk, read-only project, a folder or a link in its place); Message_LockPosition
// then says which.
int LockPosition(int number, std::string_view user, std::string_view project_folder);
// Removes the lock when this user holds it.
void UnLockPosition(int number, std::string_view project_folder);
// Removes every position lock this process took and still holds (run at every end of a program).
void release_held_locks();
// The end of a run by a stop signal, on the signal watcher's thread: every lock this process holds
// is released (the work folder's too), the run log says which program ended by which signal, and the
// process ends with 128 + signal. No lock can be taken between the release and the end.
[[noreturn]] void end_by_stop_signal(int signal, std::string_view program);
// Message that the position is locked, naming the user of the last lock found, or why the last
// lock could not be created.
void Message_LockPosition();

// ---- the work folder -----------------------------------------------------------------------
// The programs of a chain share the hand-over, the work copies, the batch file and the engine and
// stage files of the folder they run in: one run at a time works there. The chain's first program
// takes the lock "<folder>/.locks/arbeitsordner.lck" (user, host and process as a position lock);
// the chain hands on by exec, so the process and with it the lock stay the same up to the last
// program, and finish_program releases it where the chain ends (batch controller, editor, no
// program following, any other end). A lock of a process of this host that no longer runs is
// taken over; so is none of a live run, nor a damaged one. A batch starter that holds the folder
// lends it to the chains it starts as processes of its own.
// Exit codes of a start refused by the lock: busy, and the lock cannot be made (full disk ...).
inline constexpr int kExitWorkFolderBusy = 75;
inline constexpr int kExitWorkFolderNotKept = 2;
// 0 when this process (or the batch starter that started it) holds the lock now, 1 when another
// run holds it (or a damaged lock stands there), 2 when it cannot be made. In a folder that cannot
// be written no lock is needed (no two runs can change it): 0.
int hold_work_folder();
// Why hold_work_folder refused (its result 1 or 2), as the box says it.
std::string work_folder_refusal(int held);
// The same at a program's start: a refusal says so in a box ("Der Arbeitsordner wird von einem
// anderen Lauf benutzt") and ends the program before it has read or written anything, with no
// program following (throws ProgramEnd with kExitWorkFolderBusy or kExitWorkFolderNotKept).
void hold_work_folder_or_end();
// Removes the work folder's lock when this process holds it.
void release_work_folder();

// ---- user, files, project ------------------------------------------------------------------
// The user name: VEMTRAX_USER, else [user] name= of the configuration, else the login name.
void get_name(Text<50> &name);
// Copies source to target (legacy paths) through a temporary file and a rename, keeping the
// modification time; result 0 or a channel status number (a write-protected or linked target is
// refused and stays as it is; a source that is a link is not copied).
void copyf(std::string_view source, std::string_view target, int &result);
// "dd/mm/yyyy hh:mm:ss" of the file's modification time, blank-padded; "00/00/0000" when missing.
void modify_date(std::string_view path, Text<25> &date);
// Nonzero when the project folder (a trailing file name is dropped) cannot be written.
int Is_Projekt_Schreibgeschuzt(std::string_view path);
// The decimal separator: always ".".
void punkt_line(char &c);

// ---- batch pages and input lists -----------------------------------------------------------
// The page store of the batch print: mode 1 reads the page switch (one digit) and the page
// number (four digits), mode 0 stores them. Kept in "pages.dbs" of the system folder "\vemtrax\p1w\"
// and replaced whole; a store not written yet reads as 0 and 0. Result 0, or -1 when it cannot be
// written.
int RW_Page_dbs(int mode, int &page_switch, int &page_number);
// The input-lists dialog of a batch print run for a program number (three digits) and its
// argument: the run log and the run's window note it ("LISTEN|number|argument"); the print goes on
// without it.
void Create_Listen_der_Eingabe_Dialog(std::string_view program_number, std::string_view argument);

} // namespace plat
