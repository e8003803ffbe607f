// Choice of the front end for a program run: the SDL window for people, the headless front end for
// tests and batch runs. A program's main hands its main routine here; the calling thread becomes the
// window thread and the routine runs on the worker thread.
//
// Environment: VEMTRAX_UI=sdl|headless (default: sdl when it is built and a display is there),
// VEMTRAX_SCRIPT=file of scripted input for a headless run (none: no input, so the first wait for
// a key ends the run with an error), VEMTRAX_DUMPS=folder for the screen dumps of a headless run,
// VEMTRAX_ZOOM=n for the SDL window.
#pragma once

#include "platform/window/worker.h"

#include <functional>
#include <string>

namespace plat {

struct ProgramWindowOptions {
    std::string ui;          // "sdl" or "headless"; empty = by the rule above
    std::string script;      // headless: script file
    std::string script_text; // headless: script given directly (tests)
    std::string dump_dir;    // headless: dump folder
    int zoom = 0;            // sdl
};

ProgramWindowOptions program_window_options_from_environment();
bool sdl_front_end_built();

// Runs main in the chosen front end; a failure to set up the front end is a result with an error.
RunResult run_program_window(const ProgramWindowOptions &options, std::function<int()> main);

} // namespace plat
