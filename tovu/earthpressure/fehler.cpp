// Lookup and display of the engine's coded error messages. The code is searched in the message
// file shipped with the program; a missing file or entry shows nothing, and the caller goes on.
#include "tovu/earthpressure/fehler.h"

#include <fstream>
#include <iostream>
#include <utility>

namespace tovu {

namespace {

MessageHook &hook() {
    static MessageHook h = [](const std::string &text) { std::cerr << "Fehler: " << text << '\n'; };
    return h;
}

// One line as the formatted read sees it: without its CR LF or LF.
bool read_line(std::ifstream &in, std::string &line) {
    if (!std::getline(in, line))
        return false;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return true;
}

// Columns 2-5 read "(I4)": blanks count for nothing, a field of blanks reads 0; anything but an
// optional sign and digits is a read error.
std::optional<int> read_i4(const std::string &line) {
    std::string field = line.size() > 1 ? line.substr(1, 4) : std::string();
    std::string digits;
    for (char c : field)
        if (c != ' ')
            digits += c;
    if (digits.empty())
        return 0;
    std::size_t start = digits[0] == '-' || digits[0] == '+' ? 1 : 0;
    if (start == digits.size())
        return 0;
    int value = 0;
    for (std::size_t i = start; i < digits.size(); ++i) {
        if (digits[i] < '0' || digits[i] > '9')
            return std::nullopt;
        value = value * 10 + (digits[i] - '0');
    }
    return digits[0] == '-' ? -value : value;
}

} // namespace

std::optional<std::string> fehler_text(std::int16_t code, const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string line;
    for (;;) {
        if (!read_line(in, line))
            return std::nullopt;
        if (line.empty() || line[0] != '#')
            continue;
        const std::optional<int> value = read_i4(line);
        if (!value)
            return std::nullopt; // a read error ends the search
        if (*value == code)
            break;
    }
    if (!read_line(in, line) || (!line.empty() && line[0] == '#'))
        return std::nullopt;
    std::string text = line.substr(0, 40);
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

void Fehler(std::int16_t CODE) {
    if (std::optional<std::string> text = fehler_text(CODE, "vbfehl.msg"))
        hook()(*text);
}

MessageHook set_message_hook(MessageHook h) {
    return std::exchange(hook(), std::move(h));
}

} // namespace tovu
