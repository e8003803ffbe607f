// A program for the stop-signal test: it takes a position lock, writes a line to a channel, says it
// is ready and then waits for input in an SDL window for ever, ignoring every key and the close
// button. Only its orderly end closes the channel and releases the lock.
//   stop_probe FOLDER   (VEMTRAX_CONFIG names a configuration whose drive C is FOLDER)
#include "platform/outside/tessal.h"
#include "platform/runtime/channel.h"
#include "platform/runtime/program_end.h"
#include "platform/window/sdl/sdl_front_end.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

int main(int argc, char **argv) {
    if (argc != 2)
        return 2;
    const std::filesystem::path folder = argv[1];
    return plat::run_program([&] {
        if (plat::LockPosition(1, "probe", "C:\\") != 0)
            throw plat::ProgramEnd(4, "");
        plat::OpenSpec how;
        how.mode = plat::OpenMode::Unknown;
        plat::channels().open(10, folder / "channel.txt", how);
        plat::channels().write_record(10, "geschrieben vor dem Signal");
        plat::SdlOptions so;
        so.hidden = true;
        plat::SdlFrontEnd fe(so);
        const plat::RunResult r = fe.run([&] {
            std::ofstream(folder / "ready") << "1";
            for (;;)
                plat::current_window().events().pop();
            return 0;
        });
        std::fprintf(stderr, "stop_probe: %s\n", r.error.c_str());
        throw plat::ProgramEnd(r.exit_code, "");
    });
}
