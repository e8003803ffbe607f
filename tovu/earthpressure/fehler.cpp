// Lookup and display of the engine's coded error messages. The code is searched in the message
// file shipped with the program; a missing file or entry shows nothing, and the caller goes on.
#include "tovu/earthpressure/fehler.h"

#include "platform/runtime/format.h"
#include "platform/runtime/message.h"

#include <algorithm>
#include <fstream>
#include <utility>

namespace tovu {

namespace {

// Without a program's window: the run log, and standard error when no user is there.
void show_in_log(const std::string &text) {
    plat::BoxRequest box;
    box.caption = "Meldung";
    box.text = text;
    plat::message_box(box);
}

MessageHook &hook() {
    static MessageHook h = show_in_log;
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

// The head "#" and the code "(I4)" in columns 2-5; a read error gives nothing.
std::optional<int> read_code(const std::string &line) {
    int value = 0;
    if (plat::fmt_read(line, "(1X,I4)", {value}) != plat::io_ok)
        return std::nullopt;
    return value;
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
        const std::optional<int> value = read_code(line);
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
