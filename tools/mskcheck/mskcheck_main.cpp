// Checks a mask file of the framework and reports every mask, element and pull-down list it holds,
// or the line where it is wrong; with --aus it first writes a mask file from its readable source
// (UTF-8, LF) in code page 850 with CR LF line ends, and checks what it wrote.
#include "Library/Msklib/masks/mask_file.h"
#include "platform/runtime/channel.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/guarded.h"
#include "platform/runtime/replace_file.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Walks a mask file from top to bottom with the framework's own scanner, printing what it reads
// until the first fault. program_main gets the bytes from the file or from convert_source, splits
// them into lines and hands these to a Checker. Its run reads header after header, mask loops over
// elements and separators, and element and list test and print the contents. Faults travel back as
// false, with line and text kept in fault_. A final pass looks up each mask again, and a converted
// source reaches the disk only after that.
const char *const kUsage =
    "Aufruf: mskcheck MASKENDATEI\n"
    "       mskcheck --aus QUELLE MASKENDATEI\n"
    "Prüft eine Maskendatei und zeigt jede Maske, jedes Element und jede Auswahlliste, oder die\n"
    "Zeile, an der die Datei fehlerhaft ist (Rückgabe 1). Mit --aus wird die Maskendatei zuerst\n"
    "aus der lesbaren QUELLE (UTF-8) in Codepage 850 mit CR LF geschrieben und dann geprüft.\n";

// The place and German text of the fault that ended the check; line stays 0 until Checker::fail
// sets it.
struct Fault {
    int line;
    std::string text;
};

// Accepts LF and CR LF alike. A line end at the end of the file adds no empty last line, and empty
// input gives no lines at all.
std::vector<std::string> split(const std::string &bytes) {
    std::vector<std::string> lines;
    std::string line;
    std::istringstream in(bytes);
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

const char *type_name(int type) {
    static const char *const names[] = {"Textblock", "Meldung", "Bild", "Rahmen", "Auswahlliste", "Tabelle"};
    // The range test guards the array index; types outside 1 to 6 are not an error here.
    return type >= 1 && type <= 6 ? names[type - 1] : "Daten (nicht gezeichnet)";
}

std::string shown(std::string_view cp850) {
    return plat::cp850_to_utf8(cp850.substr(0, plat::len_trim(cp850)));
}

// Where in an element a read stopped.
std::string element_part(const msk::MaskElement &e, int line) {
    // file_line is the element's type line, or 0 if that was not reached. With file_line 40, a
    // stop at 41 is in the parameters and one at 42 or later in the texts.
    if (e.file_line == 0 || line <= e.file_line)
        return "Typzeile";
    return line == e.file_line + 1 ? "Parameterzeile" : "Textzeile";
}

// Good for one run: the scanner moves forward and the counters add up. The lines are held by
// reference, so the caller's vector must outlive the object.
class Checker {
public:
    explicit Checker(const std::vector<std::string> &lines)
        : lines_(lines), scan_(msk::lines_source(lines)) {}

    // Reads the whole file; the first fault ends the check.
    bool run(std::ostream &out) {
        std::int32_t number = 0;
        // Only the first mask is searched for. Later headers must follow directly on the "#" that
        // closes the mask before, so read_header is used for them and end of file there is the
        // normal end.
        int s = scan_.next_mask(number);
        if (s == plat::kIoEof)
            return fail(scan_.file_line(), "keine Maske in der Datei (keine Zeile beginnt mit \"#\")");
        while (s == 0) {
            if (!mask(out, number))
                return false;
            s = scan_.read_header(number);
        }
        if (s != plat::kIoEof)
            return fail(scan_.file_line(), "Kopfzeile: keine Maskennummer in den Spalten 1 bis 5");
        if (!all_found())
            return false;
        out << "Gelesen: " << masks_ << " Masken, " << elements_ << " Elemente, " << lists_
            << " Auswahllisten.\n";
        return true;
    }

    const Fault &fault() const { return fault_; }

private:
    // Returns false in every case, so that a caller can record the fault and leave in one
    // statement.
    bool fail(int line, std::string text) {
        fault_ = {line, std::move(text)};
        return false;
    }

    bool mask(std::ostream &out, std::int32_t number) {
        if (number <= 0)
            return fail(scan_.file_line(), "Kopfzeile: die Maskennummer muss positiv sein");
        if (first_line_.count(number))
            return fail(scan_.file_line(), "Maske " + std::to_string(number) + " steht schon in Zeile " +
                                               std::to_string(first_line_[number]) +
                                               " (die zweite wäre nie zu finden)");
        first_line_[number] = scan_.file_line();
        ++masks_;
        out << "Maske " << number << " (Zeile " << scan_.file_line() << ")\n";
        // Both count within this mask, unlike the members elements_ and lists_, which run through
        // the whole file.
        int lists = 0, index = 0;
        for (;;) {
            msk::MaskElement e;
            msk::MaskSlots slots;
            const int s = scan_.read_element(e, slots);
            if (s == plat::kIoEof)
                return fail(scan_.file_line(), "die Datei endet mitten in Maske " + std::to_string(number));
            if (s != 0)
                return fail(scan_.file_line(), element_part(e, scan_.file_line()) + ": \"" +
                                                   shown(scan_.last_line()) + "\" ist nicht lesbar");
            ++elements_;
            ++index;
            if (!element(out, e, slots, index, lists))
                return false;
            // An element is followed by a separator line; ends becomes true when that line closes
            // the mask.
            bool ends = false;
            const int t = scan_.read_separator(ends);
            if (t == plat::kIoEof)
                return fail(scan_.file_line(),
                            "die Datei endet vor der Trennzeile; \"#\" schließt die Maske");
            if (ends)
                return true;
        }
    }

    bool element(std::ostream &out, const msk::MaskElement &e, const msk::MaskSlots &slots, int index,
                 int &lists) {
        // The parameters stand on line + 1 and text i on line + 1 + i; the fault messages below
        // rely on this.
        const int line = e.file_line;
        if (e.par(3) < 0 || e.par(3) > msk::kMaskTextLines)
            return fail(line + 1, "Parameterzeile: p3 = " + std::to_string(e.par(3)) +
                                      " Textzeilen, erlaubt sind 0 bis 24");
        for (int i = 1; i <= e.lines; ++i)
            if (!slots(i).view().empty() && slots(i).view()[0] == '#')
                return fail(line + 1 + i, "Textzeile beginnt mit \"#\" (die Suche nach Masken hielte hier)");
        out << "  Element " << index << " (Zeile " << line << "): " << type_name(e.type)
            << (e.keep ? " *" : "") << ", p =";
        for (int k = 1; k <= msk::kMaskParameters; ++k)
            out << ' ' << e.par(k);
        out << '\n';
        if ((e.type == 1 || e.type == 2) && e.lines > 0) {
            // A text block takes its height from the lines read, a message from p3. A block of 6
            // lines from row 20 ends in row 25 and fits; a seventh line would be refused.
            const int last_row = e.par(1) + (e.type == 1 ? e.lines : e.par(3)) - 1;
            if (e.par(1) < 1 || last_row > 25 || e.par(2) < 1 || e.par(2) + e.par(4) - 1 > 80)
                return fail(
                    line + 1,
                    "Parameterzeile: der Text liegt nicht auf dem Bildschirm (Zeilen 1-25, Spalten 1-80)");
        }
        if (e.type == 4)
            for (int i = std::max(1, e.par(1) + 1); i <= e.lines; ++i) {
                plat::Arr<std::int32_t, 10> q{};
                std::string bad;
                if (!msk::read_numbers(slots(i).view(), q, &bad))
                    return fail(line + 1 + i, "Rahmenzeile: \"" + shown(bad) + "\" ist keine ganze Zahl");
                out << "    Rahmen: Zeile " << q(1) << ", Spalte " << q(2) << " bis Zeile " << q(3)
                    << ", Spalte " << q(4) << '\n';
            }
        if (e.type == 5)
            return list(out, e, slots, line, ++lists);
        for (int i = 1; i <= e.lines && e.type != 4; ++i)
            out << "    " << i << ": " << shown(slots(i).view()) << '\n';
        return true;
    }

    bool list(std::ostream &out, const msk::MaskElement &e, const msk::MaskSlots &slots, int line, int k) {
        if (k > msk::kMaskLists)
            return fail(line, "mehr als 10 Auswahllisten in einer Maske");
        if (e.par(7) < 0 || e.par(7) > 25)
            return fail(line + 1, "Parameterzeile: p7 = " + std::to_string(e.par(7)) +
                                      " Einträge, erlaubt sind 0 bis 25");
        ++lists_;
        // p6 packs column and width of a field in the entry: 1203 means column 12, width 3, so
        // columns 12 to 14. The field is shown only if it lies within columns 1 to 80, as a number
        // if it reads as one, else as a key.
        const int c = e.par(6) / 100, w = e.par(6) % 100;
        out << "    Auswahlliste " << k << ": Zeile " << e.par(1) << ", Spalte " << e.par(2) << ", "
            << e.lines << " Einträge, Breite " << e.par(4) << ", Art " << e.par(5) << '\n';
        for (int i = 1; i <= e.lines; ++i) {
            const std::string_view text = slots(i).view();
            out << "      " << i << ": " << shown(text.substr(0, 50));
            if (w > 0 && c >= 1 && c + w - 1 <= 80) {
                std::int32_t v = 0;
                if (msk::read_i5(text.substr(static_cast<std::size_t>(c - 1), static_cast<std::size_t>(w)),
                                 v))
                    out << "  [Wert " << v << "]";
                else
                    out << "  [Taste \""
                        << shown(text.substr(static_cast<std::size_t>(c - 1), static_cast<std::size_t>(w)))
                        << "\"]";
            }
            out << '\n';
        }
        return true;
    }

    // Every mask must be found by the reader's own search where the check found it.
    bool all_found() {
        for (const auto &[number, line] : first_line_) {
            // A fresh scanner for each number makes the search start at the top of the file. The
            // map is sorted, so of several misplaced masks the lowest number is reported.
            msk::MaskFileScanner search(msk::lines_source(lines_));
            if (search.find_mask(number) != 0 || search.file_line() != line)
                return fail(line, "Maske " + std::to_string(number) +
                                      " wird bei der Suche nicht an dieser Stelle gefunden");
        }
        return true;
    }

    const std::vector<std::string> &lines_;
    msk::MaskFileScanner scan_;
    // Mask number to header line; serves the duplicate test and the final search.
    std::map<std::int32_t, int> first_line_;
    int masks_ = 0, elements_ = 0, lists_ = 0;
    Fault fault_{0, {}};
};

bool slurp(const std::string &path, std::string &bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream s;
    s << in.rdbuf();
    bytes = s.str();
    return !in.bad();
}

// The source (UTF-8) as a mask file in code page 850 with CR LF.
bool convert_source(const std::string &source, std::string &bytes) {
    std::string utf8;
    if (!slurp(source, utf8) || !plat::is_valid_utf8(utf8)) {
        std::cerr << "mskcheck: " << source << " ist keine lesbare Quelle in UTF-8\n";
        return false;
    }
    bytes.clear();
    // split has removed any CR, so each line ends in exactly one CR LF, the last one included.
    // Lines map one to one, so a reported line number also holds for the source.
    for (const std::string &line : split(utf8))
        bytes += plat::utf8_to_cp850(line) + "\r\n";
    return true;
}

int program_main(int argc, char **argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::cout << kUsage;
        return 0;
    }
    std::string bytes, name;
    if (args.size() == 3 && args[0] == "--aus") {
        name = args[2];
        if (!convert_source(args[1], bytes))
            return 1;
    } else if (args.size() == 1) {
        name = args[0];
        if (!slurp(name, bytes)) {
            std::cerr << "mskcheck: " << name << " ist keine lesbare Datei\n";
            return 1;
        }
    } else {
        std::cerr << kUsage;
        return 2;
    }
    // The converted bytes are split anew, so the check sees the code page 850 text that would be
    // written, not the UTF-8 source.
    const std::vector<std::string> lines = split(bytes);
    Checker check(lines);
    // The listing up to the fault is already on stdout when the message goes to stderr.
    if (!check.run(std::cout)) {
        std::cerr << "mskcheck: " << name << ", Zeile " << check.fault().line << ": " << check.fault().text
                  << '\n';
        return 1;
    }
    // A source is written only once it reads without a fault.
    if (args.size() == 3 && plat::replace_file(name, bytes) != 0) {
        std::cerr << "mskcheck: " << name << " kann nicht geschrieben werden\n";
        return 1;
    }
    return 0;
}

} // namespace

// Every exception ends the program in order, with a message.
int main(int argc, char **argv) {
    return plat::guarded_main(argc, argv, program_main);
}
