// Sample program of the window: sets the window up as a program does, draws a small mask screen with
// box-drawing characters, German texts and a status bar with a running clock, and shows each event
// the window glue hands over until Esc or the close button. "window_demo --help" tells how to run it.
#include "Library/Msklib/shell/fensub.h"
#include "Library/Msklib/shell/iniqwwin.h"
#include "Library/Msklib/shell/profile.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/cp850_literal.h"
#include "platform/runtime/guarded.h"
#include "platform/window/clock.h"
#include "platform/window/front/program_window.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

using namespace plat::literals;

namespace {

void cell_text(plat::Surface &s, const plat::CellGrid &g, int col, int row, int fg, int bg,
               std::string_view t) {
    s.set_colour(bg);
    s.fill_rect(g.column_x(col), g.row_y(row), g.column_x(col + static_cast<int>(t.size())) - 1,
                g.row_y(row + 1) - 1);
    s.set_colour(fg);
    s.text(g.column_x(col), g.row_y(row), t);
}

int demo() {
    msk::iniqwwin("Fensterprobe  V1.00", "Q.065");
    plat::Window &w = plat::current_window();
    plat::Surface &s = w.surface();
    const plat::CellGrid g = w.text_area();
    s.set_colour(1);
    s.fill_rect(0, 0, s.width() - 1, s.height() - 1);
    cell_text(s, g, 3, 2, 15, 1, "┌───────────────────────┐"_cp850);
    cell_text(s, g, 3, 3, 15, 1, "│ Durchlaufträger       │"_cp850);
    cell_text(s, g, 3, 4, 15, 1, "│ Stützweite  5,25 m    │"_cp850);
    cell_text(s, g, 3, 5, 15, 1, "│ Beton C30/37 ° ² ³ ± µ│"_cp850);
    cell_text(s, g, 3, 6, 15, 1, "└───────────────────────┘"_cp850);
    cell_text(s, g, 3, 9, 14, 1, "Tasten, Maus und Menükurzbefehle zeigen ihr Ereignis; Esc beendet."_cp850);
    s.set_colour(7);
    s.fill_rect(0, g.row_y(25), s.width() - 1, s.height() - 1);
    cell_text(s, g, 60, 25, 0, 7, " [«]  [»] "_cp850);
    int last_second = -1;
    for (;;) {
        const plat::LocalTime t = plat::clock_now();
        if (t.second != last_second) {
            char clock[16];
            std::snprintf(clock, sizeof clock, " %02d:%02d:%02d ", t.hour, t.minute, t.second);
            cell_text(s, g, 2, 25, 0, 7, clock);
            last_second = t.second;
        }
        int k1 = 0, k2 = 0, ev = 0;
        plat::Text<80> line("Probetext für die Zwischenablage"_cp850);
        if (msk::Ereiwa(k1, k2, ev, line) != 1 || ev == plat::kClockTick)
            continue;
        char info[81];
        std::snprintf(info, sizeof info, "Ereignis %6d   Taste 1 %4d   Taste 2 %4d                    ", ev,
                      k1, k2);
        cell_text(s, g, 3, 12, 15, 1, info);
        if (ev == -99) { // pasted text comes in ANSI
            const std::string oem = plat::ansi_to_oem(line.view());
            cell_text(s, g, 3, 13, 15, 1, oem);
        }
        // Esc gives key 2 = 27; the close button (and a stop signal) key 1 = 27 with key 2 = 0.
        if (ev == 1 && (k2 == 27 || (k1 == 27 && k2 == 0)))
            return 0;
    }
}

int program_main(int argc, char **argv) {
    if (argc > 1) {
        const bool help = std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h";
        std::fputs(
            "Aufruf: window_demo   (keine Argumente)\n"
            "\n"
            "Zeigt eine kleine Maske mit Rahmen, Umlauten und Uhr und zu jeder Taste, jedem Mausklick\n"
            "und Menübefehl das Ereignis; Esc, das Schließfeld, Strg+C und SIGTERM beenden es.\n"
            "Umgebung: VEMTRAX_UI=sdl|headless (Fenster oder ohne Bildschirm), VEMTRAX_SCRIPT=DATEI\n"
            "(Eingaben eines Laufs ohne Bildschirm), VEMTRAX_DUMPS=ORDNER (dort schreibt der Schritt\n"
            "\"dump NAME\" NAME.txt und NAME.png), VEMTRAX_ZOOM=N (Vergrößerung des Fensters).\n"
            "Ausgabe: das Fenster oder die Abzüge; Rückgabewert 0, 1 bei einem Fehler.\n",
            help ? stdout : stderr);
        return help ? 0 : 2;
    }
    // A settings file of class 2 in a folder of its own, unless the current folder has one.
    if (!std::filesystem::exists("vemtrax.ini")) {
        const auto dir = std::filesystem::temp_directory_path() / "window_demo";
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "vemtrax.ini", std::ios::binary)
            << "[Graphic]\r\nRes=2\r\nxpixels=800\r\nypixels=600\r\nx=800\r\ny=600\r\n";
        msk::set_profile_folder(dir);
    }
    const auto r = plat::run_program_window(plat::program_window_options_from_environment(), demo);
    if (!r.error.empty())
        std::cerr << "window_demo: " << r.error << "\n";
    return r.exit_code;
}

} // namespace

// Every exception ends the program in order, with a message.
int main(int argc, char **argv) {
    return plat::guarded_main(argc, argv, program_main);
}
