// Runs a program's main routine in the front end that the environment asks for. Without a display
// (or when asked) the run is headless, so a batch run never waits for a key.
#include "platform/window/front/program_window.h"

#include "platform/window/headless.h"
#ifdef SUITE_HAVE_SDL
#include "platform/window/sdl/sdl_front_end.h"
#endif

#include <cstdlib>
#include <exception>

namespace plat {
namespace {

// An unset variable and an empty one both give an empty string, so callers treat them alike;
// building a string from the null pointer of getenv would be undefined.
std::string env(const char *name) {
    const char *v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

} // namespace

bool sdl_front_end_built() {
#ifdef SUITE_HAVE_SDL
    return true;
#else
    return false;
#endif
}

ProgramWindowOptions program_window_options_from_environment() {
    ProgramWindowOptions o;
    o.ui = env("VEMTRAX_UI");
    o.script = env("VEMTRAX_SCRIPT");
    o.dump_dir = env("VEMTRAX_DUMPS");
    const std::string zoom = env("VEMTRAX_ZOOM");
    // Text that does not start with a number also gives 0, the same as no zoom set.
    o.zoom = zoom.empty() ? 0 : std::atoi(zoom.c_str());
    return o;
}

// A front end named in the options wins over the automatic choice. Main runs only after the setup
// has succeeded; before that, each failure returns exit code 1 with a text in error.
RunResult run_program_window(const ProgramWindowOptions &options, std::function<int()> main) {
    std::string ui = options.ui;
    if (ui.empty()) {
        const bool display = !env("DISPLAY").empty() || !env("WAYLAND_DISPLAY").empty();
        // A script in either form selects the headless run even when a display is there, because
        // only that branch loads scripts.
        ui = sdl_front_end_built() && display && options.script.empty() && options.script_text.empty()
                 ? "sdl"
                 : "headless";
    }
    RunResult failed;
    failed.exit_code = 1;
    try {
        if (ui == "sdl") {
#ifdef SUITE_HAVE_SDL
            SdlOptions so;
            so.zoom = options.zoom;
            SdlFrontEnd fe(so);
            return fe.run(std::move(main));
#else
            // A window asked for by name is an error in a build without it; there is no silent
            // change to a headless run, which would end at the first wait for a key.
            failed.error = "Das Programmfenster (SDL) ist in diesem Aufbau nicht enthalten.";
            return failed;
#endif
        }
        if (ui != "headless") {
            failed.error = "Unbekannte Oberfläche VEMTRAX_UI=" + ui + " (sdl oder headless).";
            return failed;
        }
        HeadlessOptions ho;
        ho.dump_dir = options.dump_dir;
        HeadlessFrontEnd fe(ho);
        // Steps are appended, so with both sources given the file plays before the text.
        if (!options.script.empty())
            fe.load_script_file(options.script);
        if (!options.script_text.empty())
            fe.load_script(options.script_text);
        // The catch below also covers what the constructor and the script loading throw, such as a
        // missing dump folder or a bad script line.
        return fe.run(std::move(main));
    } catch (const std::exception &e) {
        failed.error = e.what();
        return failed;
    }
}

} // namespace plat
