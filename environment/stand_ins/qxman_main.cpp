// The project manager stand-in: logs the call ("qxman /s PROJECT") to the run log and ends.
#include "platform/runtime/message.h"

#include <cstdio>
#include <string>

int main(int argc, char **argv) {
    std::string args;
    for (int i = 1; i < argc; ++i)
        args += (i > 1 ? " " : "") + std::string(argv[i]);
    plat::run_log("PROJEKTVERWALTUNG|" + args);
    std::printf("Projektverwaltung: %s\n", args.c_str());
    return 0;
}
