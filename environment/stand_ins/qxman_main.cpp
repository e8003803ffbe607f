// The project manager stand-in: logs the call ("qxman /s PROJECT") to the run log and ends.
#include "platform/runtime/message.h"

#include <cstdio>
#include <string>

int main(int argc, char **argv) {
    std::string line = "PROJEKTVERWALTUNG|";
    for (int i = 1; i < argc; ++i)
        line += (i > 1 ? " " : "") + std::string(argv[i]);
    plat::run_log(line);
    std::printf("Projektverwaltung: %s\n", line.c_str() + 18);
    return 0;
}
