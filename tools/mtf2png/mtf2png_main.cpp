// mtf2png METAFILE PNG [--class N | --size WxH]: plays a metafile with the full-window viewer on a
// headless surface of screen class N (0-4, default 0) or of W x H pixels, the picture filling the
// whole text screen, and writes the surface as PNG. A file that is no readable metafile is said in
// German and ends with exit 1.
#include "Library/Msklib/masks/window_calls.h"
#include "Library/Msklib/metafile/bsview.h"
#include "Library/Msklib/metafile/zgra.h"
#include "incl/bsaus.h"
#include "platform/runtime/guarded.h"
#include "platform/runtime/replace_file.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

namespace {

struct ScreenClass {
    int width, height;
};
constexpr ScreenClass kClasses[5] = {{640, 350}, {640, 475}, {800, 600}, {960, 750}, {1280, 675}};

// Limits of a given size: no smaller than the smallest screen, no larger than a print page at a
// fine resolution.
constexpr int kMinWidth = 320, kMinHeight = 175, kMaxSide = 6000;

int fail(const std::string &text) {
    std::cerr << "mtf2png: " << text << "\n";
    return 1;
}

// A wrong call ends with 2, as with every tool of the suite; 1 is left for a file that fails.
int usage_error(const std::string &text) {
    std::cerr << "mtf2png: " << text << "\n";
    return 2;
}

bool slurp(const std::filesystem::path &p, std::string &bytes) {
    std::error_code ec;
    if (std::filesystem::file_size(p, ec) > (64u << 20)) // no picture of this system is that large
        return false;
    return plat::slurp(p, bytes) == 0;
}

// The font: "zgra.dat" of the current folder as the viewer takes it, else the one of the build.
bool load_font(std::string &why) {
    std::string bytes;
    const auto here = plat::find_in_folder(".", "zgra.dat");
    if (!(here && slurp(*here, bytes)) && !slurp(ZGRA_DAT_PATH, bytes)) {
        why = "Zeichensatz zgra.dat nicht gefunden";
        return false;
    }
    if (!msk::read_zgra_words(bytes, msk::bsaus.font)) {
        why = "Zeichensatz zgra.dat ist beschädigt";
        return false;
    }
    return true;
}

// Lines after the header: each record starts with a line holding its integer code, and the last
// record is whole (a cut file would show as a picture with a part missing).
bool check_metafile(std::string_view bytes, const std::vector<std::string> &lines, std::string &why) {
    auto trim = [](std::string s) {
        s.erase(0, s.find_first_not_of(' '));
        s.erase(s.find_last_not_of(' ') + 1);
        return s;
    };
    if (lines.empty() || trim(lines[0]) != "ANFANG METAFILE") {
        why = "keine Metadatei (erste Zeile ist nicht \"ANFANG METAFILE\")";
        return false;
    }
    std::size_t i = 2;
    while (i < lines.size()) {
        const std::string code = trim(lines[i]);
        char *end = nullptr;
        const long c = std::strtol(code.c_str(), &end, 10);
        if (code.empty() || *end != '\0') {
            why = "Metadatei beschädigt: Zeile " + std::to_string(i + 1) + " ist kein Satzcode";
            return false;
        }
        i += static_cast<std::size_t>(msk::metafile_record_lines(static_cast<int>(c)));
    }
    if (const std::size_t cut = msk::metafile_cut_at(bytes)) {
        why = "Metadatei unvollständig: nach Zeile " + std::to_string(cut) + " abgeschnitten";
        return false;
    }
    return true;
}

int program_main(int argc, char **argv) {
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    std::string in_name, out_name;
    ScreenClass size = kClasses[0];
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help") {
            std::cout
                << "mtf2png METADATEI PNG [--class N | --size BxH]\n"
                   "Spielt eine Metadatei mit dem Vollbild-Betrachter auf einem Bildschirm der\n"
                   "Auflösungsklasse N (0 640x350, 1 640x475, 2 800x600, 3 960x750, 4 1280x675;\n"
                   "Vorgabe 0) oder von B x H Bildpunkten (z. B. 1920x1050, von 320x175 bis 6000x6000)\n"
                   "ab, das Bild über den ganzen Textbildschirm, und schreibt es als PNG.\n"
                   "Der Zeichensatz zgra.dat wird im aktuellen Ordner gesucht.\n";
            return 0;
        }
        if (a == "--class" && i + 1 < argc) {
            const std::string v = argv[++i];
            if (v.size() != 1 || v[0] < '0' || v[0] > '4')
                return usage_error("Auflösungsklasse " + v + " gibt es nicht (0 bis 4)");
            size = kClasses[v[0] - '0'];
        } else if (a == "--size" && i + 1 < argc) {
            const std::string v = argv[++i];
            int w = 0, h = 0;
            char x = 0, rest = 0;
            if (std::sscanf(v.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || (x != 'x' && x != 'X') ||
                w < kMinWidth || h < kMinHeight || w > kMaxSide || h > kMaxSide)
                return usage_error("Bildgröße " + v + " ungültig (BxH, von 320x175 bis 6000x6000)");
            size = {w, h};
        } else if (a.rfind("--", 0) == 0) {
            return usage_error("unbekannte Angabe " + a + " (--help für den Aufruf)");
        } else if (in_name.empty()) {
            in_name = a;
        } else if (out_name.empty()) {
            out_name = a;
        } else {
            return usage_error("zu viele Angaben (--help für den Aufruf)");
        }
    }
    if (out_name.empty())
        return usage_error("Aufruf: mtf2png METADATEI PNG [--class N | --size BxH]");

    std::string bytes, why;
    if (!slurp(in_name, bytes))
        return fail("Metadatei " + in_name + " kann nicht gelesen werden");
    const std::vector<std::string> lines = msk::split_lines(bytes);
    if (!check_metafile(bytes, lines, why) || !load_font(why))
        return fail(why);

    const ScreenClass sc = size;
    plat::Surface surface(sc.width, sc.height);
    msk::set_screen(&surface);
    surface.set_colour(15);
    surface.fill_rect(0, 0, sc.width - 1, sc.height - 1);
    // The settings of the class: a window of 24 x 18 cm, the picture over the whole text screen.
    const std::string pixel_factor = std::to_string((sc.height / 18.0) / (sc.width / 24.0));
    std::vector<std::string> bconf(14, "0");
    bconf[1] = "24.0 18.0";
    bconf[2] = "0 " + std::to_string(sc.height - 1) + " " + std::to_string(sc.width - 1) + " 0";
    bconf[3] = pixel_factor;
    bconf[4] = "1 25 80 1 25 80";
    bconf[13] = "1 1 0 0 0 0";
    msk::settings_from_lines(bconf);
    msk::bsausg_start(in_name);
    msk::bsmeta_play(lines);

    // written beside the old picture and renamed over it only when whole
    std::string error;
    if (!plat::write_png(surface, out_name, &error))
        return fail(error);
    return 0;
}

} // namespace

// Every exception ends the program in order, with a message.
int main(int argc, char **argv) {
    return plat::guarded_main(argc, argv, program_main);
}
