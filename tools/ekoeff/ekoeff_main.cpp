// Inspection tool for the earth-pressure coefficients: runs Ebeiw for one soil layer with the given
// switches and angles (degrees) and prints the seven coefficients, each with its name, or the error.
#include "incl/const.h"
#include "platform/runtime/arr.h"
#include "platform/runtime/guarded.h"
#include "tovu/earthpressure/coefficients.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Turns seven command-line numbers into one call of Ebeiw and lists what comes back. program_main
// has number accept or refuse each argument, checks the two switches, converts the angles to
// radians and fills arrays for a single layer. An error code from the call goes through error_text
// to stderr. Otherwise all seven results are tested before the first is printed, so a refused
// calculation leaves stdout empty.
constexpr const char *kUsage =
    "Aufruf: ekoeff KE KMETH F PHI DELA DELP BETA\n"
    "        ekoeff --help\n"
    "\n"
    "Erddruckbeiwerte einer Bodenschicht an einer lotrechten Wand (waagerechte Anteile).\n"
    "  KE     Art des aktiven Drucks: 1 aktiv, 2 erhöht aktiv (Anteil F des Ruhedrucks), 3 Ruhedruck\n"
    "  KMETH  Gleitflächen: 0 eben (passiv nach der einfachen Regel), 1 eben wo zulässig, sonst gekrümmt\n"
    "  F      Anteil des Ruhedrucks (bei KE = 2)\n"
    "  PHI    Reibungswinkel des Bodens in Grad\n"
    "  DELA   Wandreibungswinkel auf der aktiven Seite in Grad\n"
    "  DELP   Wandreibungswinkel auf der passiven Seite in Grad\n"
    "  BETA   Geländeneigung in Grad\n"
    "Ausgabe: sieben Zeilen WA, WAB, WAC, WA0, WP, WPB, WPC mit Namen und Wert.\n"
    "Fehler stehen auf stderr; Rückgabewert 0, 1 bei einem Fehler der Berechnung, 2 bei falschem Aufruf.\n";

// A decimal number that a single-precision real holds: beyond its range an angle would become
// infinite and the coefficients not-a-number.
bool number(const char *text, double &value) {
    // strtod leaves end at the first character it did not use: an empty text gives end == text,
    // and "30x" stops at the x, so both are refused. It also accepts "inf" and "nan", and 1e39 is
    // finite as a double but above FLT_MAX; the last two tests turn these away.
    char *end = nullptr;
    value = std::strtod(text, &end);
    return end != text && *end == '\0' && std::isfinite(value) && std::fabs(value) <= FLT_MAX;
}

const char *error_text(int ierr) {
    switch (ierr) {
    case 1701:
        return "Beiwert für ebene Gleitflächen nicht bestimmt";
    case 1702:
        return "Kohäsionsbeiwert nicht bestimmt";
    case 1703:
        return "Beiwert für gekrümmte Gleitflächen außerhalb der Tafeln";
    case 1704:
    case 1705:
        return "Näherung für den passiven Beiwert außerhalb ihres Bereichs";
    default:
        return "Berechnung nicht möglich";
    }
}

int usage_error(const char *why) {
    std::fprintf(stderr, "ekoeff: %s\n\n%s", why, kUsage);
    return 2;
}

int program_main(int argc, char **argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc != 8)
        return usage_error("sieben Zahlen erwartet");
    double v[7] = {};
    for (int i = 0; i < 7; ++i)
        if (!number(argv[i + 1], v[i]))
            return usage_error(
                "jedes Argument ist eine Zahl mit Dezimalpunkt im Bereich einfacher Genauigkeit");
    // The switches are compared as doubles before the cast to int16_t, so 1.5 is refused here
    // instead of being cut to 1.
    if (v[0] != 1 && v[0] != 2 && v[0] != 3)
        return usage_error("KE ist 1, 2 oder 3");
    if (v[1] != 0 && v[1] != 1)
        return usage_error("KMETH ist 0 oder 1");
    const float rad = tovu::konst.RAD;
    plat::Arr<float, 1> phi, dela, delp, wa, wab, wac, wa0, wp, wpb, wpc;
    // v keeps the order of the usage text: v[3] to v[6] are PHI, DELA, DELP and BETA and are
    // scaled to radians, while v[2] is a share and goes in unscaled. Index 1 is the only layer.
    phi(1) = static_cast<float>(v[3]) * rad;
    dela(1) = static_cast<float>(v[4]) * rad;
    delp(1) = static_cast<float>(v[5]) * rad;
    std::int16_t ierr = 0;
    tovu::Ebeiw(static_cast<std::int16_t>(v[0]), static_cast<std::int16_t>(v[1]), static_cast<float>(v[2]), 1,
                phi, dela, delp, static_cast<float>(v[6]) * rad, wa, wab, wac, wa0, wp, wpb, wpc, ierr);
    if (ierr != 0) {
        std::fprintf(stderr, "ekoeff: Fehler %d: %s\n", ierr, error_text(ierr));
        return 1;
    }
    const struct {
        const char *name, *meaning;
        float value;
    } out[] = {
        {"WA ", "aktiv, waagerechtes Gelände", wa(1)},
        {"WAB", "aktiv, Gelände mit BETA", wab(1)},
        {"WAC", "Kohäsion, aktiv", wac(1)},
        {"WA0", "F mal Ruhedruckbeiwert", wa0(1)},
        {"WP ", "passiv, waagerechtes Gelände", wp(1)},
        {"WPB", "passiv, Gelände mit BETA", wpb(1)},
        {"WPC", "Kohäsion, passiv", wpc(1)},
    };
    for (const auto &o : out) {
        if (!std::isfinite(o.value)) {
            std::fprintf(stderr, "ekoeff: %s ist keine Zahl; die Eingabe liegt außerhalb jedes Bereichs\n",
                         o.name);
            return 1;
        }
    }
    for (const auto &o : out) {
        // Padded by characters, not bytes, so that the values stand in one column.
        int width = 0;
        // In UTF-8 the bytes that continue a character have the form 10xxxxxx and are not counted:
        // "Kohäsion, aktiv" has 16 bytes but 15 characters, so 15 blanks follow. A meaning must
        // stay within 30 characters, because printf takes a negative width as left-justified and
        // would pad again.
        for (const char *c = o.meaning; *c; ++c)
            width += (static_cast<unsigned char>(*c) & 0xC0) != 0x80;
        // Nine significant digits are enough to tell two different float values apart.
        std::printf("%s %s%*s %.9g\n", o.name, o.meaning, 30 - width, "", o.value);
    }
    return 0;
}

} // namespace

// Every exception ends the program in order, with a message.
int main(int argc, char **argv) {
    return plat::guarded_main(argc, argv, program_main);
}
