// Small text helpers of the masks: an integer appended to a line, an integer read from a line at a
// position, and the last non-blank position of a text.
#include "Library/Msklib/masks/lmrbco.h"

#include <cctype>
#include <string>

namespace msk {

void Lmwbco(std::string &line, int &pos, int value) {
    std::string s = std::to_string(value);
    if (s.size() > 4)
        s = "****";
    for (char c : s) {
        if (pos >= 1) {
            if (static_cast<int>(line.size()) < pos)
                line.resize(static_cast<std::size_t>(pos), ' ');
            line[static_cast<std::size_t>(pos - 1)] = c;
        }
        ++pos;
    }
    ++pos;
}

void Lmrbco(int n, std::string_view line, int &pos, int &value) {
    const int len = std::min<int>(n, static_cast<int>(line.size()));
    while (pos <= len && line[static_cast<std::size_t>(pos - 1)] == ' ')
        ++pos;
    int end = pos;
    while (end <= len && line[static_cast<std::size_t>(end - 1)] != ' ')
        ++end;
    const std::string word(
        line.substr(static_cast<std::size_t>(pos - 1), static_cast<std::size_t>(end - pos)));
    pos = end;
    // A word that is no integer reads as 0 (the caller's value is not left undefined).
    std::size_t k = !word.empty() && (word[0] == '-' || word[0] == '+') ? 1 : 0;
    bool ok = k < word.size() && word.size() <= 9;
    for (std::size_t i = k; ok && i < word.size(); ++i)
        ok = std::isdigit(static_cast<unsigned char>(word[i])) != 0;
    value = ok ? std::stoi(word) : 0;
}

int Lmstrl(int n, std::string_view text) {
    for (int i = std::min<int>(n, static_cast<int>(text.size())); i >= 1; --i)
        if (text[static_cast<std::size_t>(i - 1)] != ' ')
            return i;
    return 1;
}

} // namespace msk
