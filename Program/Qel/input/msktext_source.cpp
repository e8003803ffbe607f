// Translation of the mask texts' readable source: numbered blocks with their place on the screen,
// each line checked to fit the block and the code page.
#include "Program/Qel/input/msktext_source.h"

#include "platform/runtime/codepage.h"
#include "platform/runtime/format.h"

#include <set>
#include <sstream>
#include <vector>

namespace qel::input {

namespace {

// One block of the source; line_no is the source line of its "@@" header, kept so that a duplicate
// number can be reported with the place of the first.
struct Block {
    int number = 0, width = 0, row = 0, col = 0;
    int line_no = 0;
    std::vector<std::string> lines; // code page 850
};

// The UTF-8 line as code page 850; false when a character has no place in it.
bool to_cp850(std::string_view utf8, std::string &out) {
    // The control character 1 stands in for whatever cannot be converted, so finding it in the
    // result means a character was lost.
    out = plat::utf8_to_cp850(utf8, '\x01');
    return out.find('\x01') == std::string::npos;
}

std::string two(int v) {
    return plat::fmt_i(v, 2);
}

} // namespace

// Each error returns before the output is touched, so file and blocks keep their old values on
// failure; error is written only then.
bool compile_mask_texts(std::string_view source, std::string &file, int &blocks, std::string &error) {
    std::vector<Block> list;
    std::istringstream in{std::string(source)};
    std::string line;
    int no = 0;
    while (std::getline(in, line)) {
        ++no;
        // getline cuts at LF only; a CR left on the line would count towards the width and end up
        // in the text.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::string where = "Zeile " + std::to_string(no) + ": ";
        if (line.rfind("@@", 0) == 0) {
            Block b;
            b.line_no = no;
            std::istringstream head(line.substr(2));
            // Text after the fourth number is ignored. These ranges also keep each value within
            // the two columns the output gives it.
            if (!(head >> b.number >> b.width >> b.row >> b.col) || b.number < 1 || b.number > 99 ||
                b.width < 1 || b.width > 80 || b.row < 1 || b.row > 25 || b.col < 1 || b.col > 80) {
                error = where + "\"@@ NUMMER BREITE ZEILE SPALTE\" erwartet (Nummer 1-99, Breite 1-80)";
                return false;
            }
            for (const Block &o : list)
                if (o.number == b.number) {
                    error = where + "Block " + std::to_string(b.number) + " steht schon in Zeile " +
                            std::to_string(o.line_no);
                    return false;
                }
            list.push_back(b);
            continue;
        }
        if (list.empty())
            continue; // remarks
        Block &b = list.back();
        std::string text;
        if (!to_cp850(line, text)) {
            error = where + "ein Zeichen fehlt in der Codepage 850";
            return false;
        }
        // Measured after conversion, so an umlaut counts as one column, not two bytes. From column
        // 61, 20 characters end at 61 + 20 - 1 = 80 and pass; 21 do not.
        if (static_cast<int>(text.size()) > b.width || b.col + static_cast<int>(text.size()) - 1 > 80) {
            error = where + "die Zeile ist länger als der Block " + std::to_string(b.number) + " breit ist";
            return false;
        }
        if (static_cast<int>(b.lines.size()) == 27) {
            error = where + "Block " + std::to_string(b.number) + " hat mehr als 27 Zeilen";
            return false;
        }
        // Tested before the line is added: from row 20 a sixth line gives 20 + 5 = 25 and fits, a
        // seventh gives 26 and is refused. Blank lines at the end count here too.
        if (b.row + static_cast<int>(b.lines.size()) > 25) {
            error = where + "Block " + std::to_string(b.number) + " reicht über die Zeile 25 hinaus";
            return false;
        }
        b.lines.push_back(text);
    }
    file.clear();
    for (Block &b : list) {
        // A block with nothing but blanks is still written, with a line count of 0.
        while (!b.lines.empty() && b.lines.back().find_first_not_of(' ') == std::string::npos)
            b.lines.pop_back(); // blank lines at the end of a block draw nothing
        file += two(b.number) + "\r\n";
        file += two(static_cast<int>(b.lines.size())) + " " + two(b.width) + " " + two(b.row) + " " +
                two(b.col) + "\r\n";
        for (std::string l : b.lines) {
            // Lines are at most 80 long by now, so this only pads.
            l.resize(80, ' ');
            file += l + "\r\n";
        }
    }
    blocks = static_cast<int>(list.size());
    return true;
}

} // namespace qel::input
