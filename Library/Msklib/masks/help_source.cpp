// Compiles the readable source of a help file pair into its two direct-access files.
#include "Library/Msklib/masks/help_source.h"

#include "Library/Msklib/masks/mask_file.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/format.h"

#include <map>
#include <sstream>
#include <vector>

namespace msk {

namespace {

// One help text while compiling. first and last are line numbers counted from 1 and inclusive,
// running through the lines of all texts together; last = first - 1 means that the text has no
// line yet.
struct HelpText {
    int first = 0, last = 0;
    int col = 0, row = 0, width = 0, height = 0;
    std::string picture;
};

std::string padded(std::string s, std::size_t n) {
    s.resize(n, ' ');
    return s;
}

} // namespace

// Works in two passes: the first checks the source and collects texts and lines, the second writes
// the records in order of help number. num gets 28 characters per number and hlp 78 per line, so
// record n starts at (n - 1) * 28. An empty text is noticed only in the second pass, when num may
// be partly filled, so both outputs count only when true is returned.
bool compile_help(std::string_view source, std::string &num, std::string &hlp, std::string &error) {
    std::map<int, HelpText> texts;
    std::vector<std::string> lines;
    std::istringstream in{std::string(source)};
    std::string line;
    int line_no = 0;
    HelpText *current = nullptr;
    auto fail = [&](const std::string &what) {
        error = "Zeile " + std::to_string(line_no) + ": " + what;
        return false;
    };
    while (std::getline(in, line)) {
        ++line_no;
        // Left in place, the carriage return would count towards the 78 characters and end up in
        // the help text.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.rfind("#!", 0) == 0)
            continue;
        if (line.rfind("##", 0) == 0) {
            std::istringstream words(line.substr(2));
            std::vector<std::string> w;
            for (std::string s; words >> s;)
                w.push_back(s);
            std::string picture;
            // The picture is accepted only as the last word and is removed here, so that the count
            // below sees just the number, or the number with its four window values.
            if (!w.empty() && w.back().rfind("bild=", 0) == 0) {
                picture = w.back().substr(5);
                w.pop_back();
                if (picture.empty() || picture.size() > 12)
                    return fail("der Bildname hat 1 bis 12 Zeichen");
            }
            if (w.size() != 1 && w.size() != 5)
                return fail("\"## Nummer [Spalte Zeile Breite Höhe] [bild=NAME]\" erwartet");
            plat::Arr<std::int32_t, 5> v{};
            std::string joined;
            for (const std::string &s : w)
                joined += s + " ";
            if (!read_numbers(joined, v))
                return fail("\"" + joined + "\" sind keine ganzen Zahlen");
            if (v(1) < 1 || v(1) > 9999)
                return fail("die Hilfenummer liegt zwischen 1 und 9999");
            if (texts.count(v(1)))
                return fail("Hilfetext " + std::to_string(v(1)) + " steht schon weiter oben");
            // The last column is column + width - 1: column 41 with width 40 ends at 80 and fits,
            // width 41 does not. A header with the number alone skips this check.
            if (w.size() == 5 && (v(2) < 1 || v(3) < 1 || v(4) < 1 || v(5) < 1 || v(2) + v(4) - 1 > 80 ||
                                  v(3) + v(5) - 1 > 24))
                return fail("das Fenster liegt nicht auf dem Bildschirm (Spalten 1-80, Zeilen 1-24)");
            // The pointer stays valid while further texts are added, since a std::map does not
            // move its elements. After 10 stored lines a new text starts with first 11 and last
            // 10.
            current = &texts[v(1)];
            *current = {.first = static_cast<int>(lines.size()) + 1,
                        .last = static_cast<int>(lines.size()),
                        .col = v(2),
                        .row = v(3),
                        .width = v(4),
                        .height = v(5),
                        .picture = picture};
            continue;
        }
        if (!current)
            continue; // comment before the first text
        // Length is measured after the conversion, where an umlaut is one byte instead of two.
        const std::string cp850 = plat::utf8_to_cp850(line);
        if (cp850.size() > 78)
            return fail("die Zeile ist länger als 78 Zeichen");
        // Tested before the line is added, so the 25th is refused. Blank lines count too, as they
        // are trimmed only in the second pass.
        if (current->last - current->first + 1 >= 24)
            return fail("ein Hilfetext hat höchstens 24 Zeilen");
        lines.push_back(padded(cp850, 78));
        current->last = static_cast<int>(lines.size());
    }
    // Must come before rbegin() below, which needs at least one text.
    if (texts.empty()) {
        error = "kein Hilfetext in der Quelle (keine Zeile \"## Nummer\")";
        return false;
    }
    // Trailing blank lines of a text are not shown.
    num.clear();
    hlp.clear();
    const int highest = texts.rbegin()->first;
    for (int n = 1; n <= highest; ++n) {
        const auto it = texts.find(n);
        if (it == texts.end()) {
            // An unused number still takes a blank record, which keeps the later ones at their
            // positions.
            num += std::string(28, ' ');
            continue;
        }
        HelpText t = it->second;
        while (t.last >= t.first && plat::len_trim(lines[static_cast<std::size_t>(t.last - 1)]) == 0)
            --t.last;
        if (t.last < t.first) {
            error = "Hilfetext " + std::to_string(n) + " hat keine Zeile";
            return false;
        }
        // The widths 4 + 4 + 12 + 4 * 2 add up to the 28 characters of the blank record above;
        // both must change together.
        num += plat::fmt_i(t.first, 4) + plat::fmt_i(t.last, 4) + padded(t.picture, 12) +
               plat::fmt_i(t.col, 2) + plat::fmt_i(t.row, 2) + plat::fmt_i(t.width, 2) +
               plat::fmt_i(t.height, 2);
    }
    for (const std::string &l : lines)
        hlp += l;
    return true;
}

} // namespace msk
