// Shows messages and error boxes through the installed front end or writes them to the run log and
// stderr. A run without a user takes the box's default answer and goes on at once.
#include "platform/runtime/message.h"

#include "platform/runtime/host_path.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>

namespace plat {

namespace {

struct HookState {
    std::mutex m;
    BoxPresenter *presenter = nullptr;
    std::filesystem::path log_file;
    bool log_file_set = false;
    bool echo = true;
};

HookState &state() {
    static HookState s;
    return s;
}

// Code page 850 bytes to UTF-8 for the log and stderr (the upper half through a table).
std::string to_utf8(std::string_view s) {
    static const char16_t upper[128] = {
        0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
        0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
        0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
        0x00BA, 0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
        0x2524, 0x00C1, 0x00C2, 0x00C0, 0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510, 0x2514,
        0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
        0x256C, 0x00A4, 0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE, 0x00CF, 0x2518, 0x250C,
        0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580, 0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,
        0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4, 0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6,
        0x00A7, 0x00F7, 0x00B8, 0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0};
    std::string out;
    out.reserve(s.size());
    for (unsigned char c : s) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
            continue;
        }
        const char16_t u = upper[c - 0x80];
        if (u < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (u >> 6)));
            out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xE0 | (u >> 12)));
            out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
        }
    }
    return out;
}

std::string one_line(std::string_view s) {
    std::string out;
    bool in_break = false;
    for (char c : s) {
        if (c == '\n' || c == '\r') {
            if (!in_break)
                out += " / ";
            in_break = true;
            continue;
        }
        in_break = false;
        out.push_back(c == '\0' ? ' ' : c);
    }
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

std::filesystem::path default_log_file() {
    if (const char *env = std::getenv("VEMTRAX_LOG"); env && *env)
        return env;
    return suite_config().value("log", "run");
}

} // namespace

BoxPresenter *set_box_presenter(BoxPresenter *presenter) {
    std::lock_guard lock(state().m);
    BoxPresenter *old = state().presenter;
    state().presenter = presenter;
    return old;
}

BoxPresenter *box_presenter() {
    std::lock_guard lock(state().m);
    return state().presenter;
}

std::string box_log_line(const BoxRequest &box) { return "MSGBOX|" + one_line(box.caption) + "|" + one_line(box.text); }

BoxAnswer message_box(const BoxRequest &box) {
    const std::string line = box_log_line(box);
    run_log(line);
    if (BoxPresenter *p = box_presenter())
        return p->show_box(box);
    bool echo;
    {
        std::lock_guard lock(state().m);
        echo = state().echo;
    }
    if (echo) {
        const std::string u = to_utf8(line) + "\n";
        std::fwrite(u.data(), 1, u.size(), stderr);
        std::fflush(stderr);
    }
    return box.headless_answer;
}

BoxAnswer message_box(std::string_view text, std::string_view caption, BoxIcon icon) {
    BoxRequest box;
    box.text = std::string(text);
    box.caption = std::string(caption);
    box.icon = icon;
    return message_box(box);
}

std::filesystem::path run_log_file() {
    {
        std::lock_guard lock(state().m);
        if (state().log_file_set)
            return state().log_file;
    }
    return default_log_file();
}

void set_run_log_file(const std::filesystem::path &file) {
    std::lock_guard lock(state().m);
    state().log_file = file;
    state().log_file_set = !file.empty();
}

void set_box_echo(bool on) {
    std::lock_guard lock(state().m);
    state().echo = on;
}

void run_log(std::string_view line) {
    const std::filesystem::path file = run_log_file();
    if (file.empty())
        return;
    std::lock_guard lock(state().m);
    std::ofstream out(file, std::ios::app | std::ios::binary);
    out << to_utf8(line) << '\n';
}

} // namespace plat
