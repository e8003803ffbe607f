// The editor stand-in: "brixt32 [/p] /s PROJECT /prj FOLDER /pos FILE" shows the print list FOLDER\FILE
// on the terminal, or with /p appends it to the print file ([editor] print= of the configuration,
// else "ausdruck.txt" in the current folder).
#include "environment/editor/print_list.h"

#include "platform/runtime/channel.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/guarded.h"
#include "platform/runtime/host_path.h"
#include "platform/runtime/message.h"
#include "platform/runtime/replace_file.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iterator>

namespace {

std::string read_all(const std::filesystem::path &p) {
    return plat::slurp(p).value_or(std::string());
}

// The print list of a position named by the programs: the project folder of the folder file in the
// current folder, the position's row in its list, and its data file of kind 3.
bool position_print_file(const std::string &position, std::filesystem::path &host) {
    const std::string rechnen = read_all("RECHNEN");
    if (rechnen.size() < 14 * 52)
        return false;
    const int len =
        static_cast<unsigned char>(rechnen[260]) | (static_cast<unsigned char>(rechnen[261]) << 8);
    const std::string folder = rechnen.substr(262, static_cast<std::size_t>(std::clamp(len, 0, 50)));
    std::filesystem::path list;
    if (plat::map_legacy_path(folder + "PLANN", list) != 0)
        return false;
    const std::string plann = read_all(list);
    // The programs hand the name over in the Windows character set; the list keeps code page 850.
    std::string name = plat::ansi_to_oem(position).substr(0, 16);
    name.resize(16, ' ');
    for (std::size_t r = 0; (r + 1) * 400 <= plann.size(); ++r) {
        if (plann.compare(r * 400 + 345, 16, name) == 0) {
            char dat[32];
            std::snprintf(dat, sizeof dat, "dat%04zu.003", r + 1);
            return plat::map_legacy_path(folder + dat, host) == 0;
        }
    }
    return false;
}

constexpr const char *kUsage =
    "Aufruf: brixt32 [/p] /s PROJEKT /prj ORDNER /pos DATEI\n"
    "        brixt32 --help\n"
    "\n"
    "Stellvertreter des Editors: zeigt die Druckliste ORDNER\\DATEI (ORDNER ein Ordner der Umgebung wie\n"
    "C:\\VEMTRAX\\W1\\D1, DATEI eine Datei wie dat0001.003 oder ein Positionsname aus der Positionsliste)\n"
    "als Text auf dem Terminal; mit /p hängt er sie an die Druckdatei an ([editor] print= der\n"
    "Konfiguration, sonst ausdruck.txt im aktuellen Ordner). Die Umgebung nennt VEMTRAX_CONFIG.\n"
    "Fehler stehen auf stderr; Rückgabewert 0, 1 wenn die Druckliste fehlt, 2 bei falschem Aufruf.\n";

int program_main(int argc, char **argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    const env::EditorCall call = env::parse_editor_args(args);
    if (call.file.empty() || call.folder.empty()) {
        std::fprintf(stderr, "brixt32: /prj ORDNER und /pos DATEI fehlen\n\n%s", kUsage);
        return 2;
    }
    plat::run_log("EDITOR|" + std::string(call.print ? "print" : "show") + "|" + call.folder + "|" +
                  call.file);
    std::filesystem::path host;
    const std::string legacy = call.folder + "\\" + call.file;
    std::error_code ec;
    const bool direct = plat::is_plain_name(call.file) && plat::map_legacy_path(legacy, host) == 0 &&
                        std::filesystem::is_regular_file(host, ec);
    if (!direct && !position_print_file(call.file, host)) {
        std::fprintf(stderr, "Druckliste nicht gefunden: %s\n", legacy.c_str());
        return 1;
    }
    std::string bytes;
    if (const int st = plat::slurp(host, bytes)) {
        std::fprintf(stderr, "Druckliste kann nicht gelesen werden: %s (%s)\n", host.c_str(),
                     plat::cp850_to_utf8(plat::channel_status_text(st)).c_str());
        return 1;
    }
    const std::string text = env::render_print_list(bytes);
    if (call.print) {
        std::string target = plat::suite_config().value("editor", "print", "ausdruck.txt");
        if (const int st = plat::append_file(target, text)) {
            std::fprintf(stderr, "Druckliste %s kann nicht nach %s gedruckt werden (%s)\n", call.file.c_str(),
                         target.c_str(), plat::cp850_to_utf8(plat::channel_status_text(st)).c_str());
            return 1;
        }
        std::printf("Druckliste %s nach %s gedruckt\n", call.file.c_str(), target.c_str());
    } else {
        std::fwrite(text.data(), 1, text.size(), stdout);
    }
    return 0;
}

} // namespace

// Every exception ends the program in order, with a message.
int main(int argc, char **argv) {
    return plat::guarded_main(argc, argv, program_main);
}
