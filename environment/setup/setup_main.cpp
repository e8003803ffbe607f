// The project set-up tool: "setup_project ROOT PROGRAMS [D]" creates an environment below ROOT whose
// programs lie in PROGRAMS (project on drive D when given); "setup_project --add ROOT NAME [ID]"
// adds a position.
#include "environment/setup/project_setup.h"

#include "platform/runtime/codepage.h"

#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char **argv) {
    if (argc >= 4 && std::string(argv[1]) == "--add") {
        std::string msg;
        // The terminal speaks UTF-8; the position list keeps code page 850.
        const int n = env::add_position(std::filesystem::absolute(argv[2]).lexically_normal(),
                                        plat::utf8_to_cp850(argv[3]), argc > 4 ? argv[4] : "Q.065", msg);
        if (n == 0) {
            std::fprintf(stderr, "%s\n", plat::cp850_to_utf8(msg).c_str());
            return 1;
        }
        std::printf("Position %s als Nummer %d angelegt\n", argv[3], n);
        return 0;
    }
    if (argc < 3) {
        std::fprintf(stderr, "Aufruf: setup_project WURZEL PROGRAMMORDNER [D]\n"
                             "        setup_project --add WURZEL NAME [PROGRAMMKENNUNG]\n");
        return 2;
    }
    env::SetupOptions o;
    // The configuration names host folders; relative ones would depend on where a program starts.
    o.root = std::filesystem::absolute(argv[1]).lexically_normal();
    o.programs = std::filesystem::absolute(argv[2]).lexically_normal();
    if (argc > 3 && (argv[3][0] == 'D' || argv[3][0] == 'd'))
        o.project_drive = 'D';
    const std::string err = env::create_environment(o);
    if (!err.empty()) {
        std::fprintf(stderr, "%s\n", plat::cp850_to_utf8(err).c_str());
        return 1;
    }
    std::printf("Umgebung angelegt: %s (Konfiguration %s)\n", o.root.c_str(),
                env::config_file(o.root).c_str());
    return 0;
}
