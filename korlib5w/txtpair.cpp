// Parsing of the readable text source and building of the two text files. Texts are converted to
// code page 850 here, in this one place; a character the code page lacks, a terminator character
// inside a text or a text without room for its terminator is refused with the line it stands on.
#include "korlib5w/txtpair.h"

#include "platform/runtime/codepage.h"
#include "platform/runtime/format.h"

#include <cctype>
#include <sstream>

namespace kor {

namespace {

// The number at the start of a line and the text after its one blank; false when the line has no
// number there.
bool split_entry(const std::string &line, int &number, std::string &text) {
    std::size_t k = 0;
    long long value = 0;
    while (k < line.size() && std::isdigit(static_cast<unsigned char>(line[k])) && k < 6)
        value = value * 10 + (line[k++] - '0');
    if (k == 0 || (k < line.size() && line[k] != ' '))
        return false;
    number = static_cast<int>(value);
    text = k < line.size() ? line.substr(k + 1) : std::string();
    return true;
}

} // namespace

TextSource parse_text_source(std::string_view utf8) {
    TextSource out;
    std::istringstream in{std::string(utf8)};
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        const std::string where = "Zeile " + std::to_string(n) + ": ";
        int number = 0;
        std::string text;
        if (!split_entry(line, number, text) || number < 1 || number > 99999) {
            out.errors.push_back(where + "keine Textnummer von 1 bis 99999 mit einem Leerzeichen danach");
            continue;
        }
        if (!plat::is_valid_utf8(text)) {
            out.errors.push_back(where + "kein gültiges UTF-8");
            continue;
        }
        // The fallback is a terminator, so a character the code page lacks is caught below.
        const std::string oem = plat::utf8_to_cp850(text, '\0');
        if (oem.find('\0') != std::string::npos || oem.find('\xFF') != std::string::npos) {
            out.errors.push_back(where + "Zeichen, das Codepage 850 nicht kennt oder das den Text beendet");
            continue;
        }
        if (oem.size() > static_cast<std::size_t>(kLongestText)) {
            out.errors.push_back(where + "Text länger als " + std::to_string(kLongestText) + " Zeichen");
            continue;
        }
        if (!out.texts.emplace(number, oem).second)
            out.errors.push_back(where + "Textnummer " + std::to_string(number) + " steht doppelt");
    }
    return out;
}

TextPair build_text_pair(const TextSource &source) {
    const int count = source.texts.empty() ? 0 : source.texts.rbegin()->first;
    TextPair pair;
    pair.sqn = plat::fmt_i(count, 5) + "\r\n";
    pair.rnn.reserve(static_cast<std::size_t>(count) * kRecordLength);
    for (int n = 1; n <= count; ++n) {
        std::string record;
        if (auto it = source.texts.find(n); it != source.texts.end())
            record = it->second;
        record.push_back('\0');
        record.resize(kRecordLength, ' ');
        pair.rnn += record;
    }
    return pair;
}

} // namespace kor
