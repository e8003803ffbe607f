// Shows messages and error boxes through the installed front end or writes them to the run log and
// stderr. A run without a user takes the box's default answer and goes on at once.
#include "platform/runtime/message.h"

#include "platform/runtime/codepage.h"
#include "platform/runtime/host_path.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>

namespace plat {

namespace {

// Each box is first flattened to one line and logged, then answered by the installed presenter or,
// without one, by the request's own default after an optional echo to stderr. Presenter, log path
// and echo flag sit in one shared state behind one mutex. That mutex is not recursive, so a
// function here must release it before calling another that locks it.
struct HookState {
    std::mutex m;
    BoxPresenter *presenter = nullptr;
    std::filesystem::path log_file; // empty: the configured one
    bool echo = true;
};

HookState &state() {
    static HookState s;
    return s;
}

std::string to_utf8(std::string_view s) {
    return cp850_to_utf8(s);
}

// A run of CR and LF in any mix gives one separator: "a:\n\rb" becomes "a: / b". A break at the
// end leaves its slash, as "x\n" becomes "x /".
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
        // NUL turns into a space, so NUL padding at the end falls to the trim below.
        out.push_back(c == '\0' ? ' ' : c);
    }
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

std::filesystem::path default_log_file() {
    // A variable that is set but empty counts as unset.
    if (const char *env = std::getenv("VEMTRAX_LOG"); env && *env)
        return env;
    return suite_config().value("log", "run");
}

} // namespace

// The pointer is borrowed, so the presenter must outlive its installation.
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

std::string box_log_line(const BoxRequest &box) {
    return "MSGBOX|" + one_line(box.caption) + "|" + one_line(box.text);
}

BoxAnswer message_box(const BoxRequest &box) {
    const std::string line = box_log_line(box);
    run_log(line);
    // The lock is already released here, so show_box may itself log or show another box.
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
        if (!state().log_file.empty())
            return state().log_file;
    }
    return default_log_file();
}

void set_run_log_file(const std::filesystem::path &file) {
    std::lock_guard lock(state().m);
    state().log_file = file;
}

void set_box_echo(bool on) {
    std::lock_guard lock(state().m);
    state().echo = on;
}

void run_log(std::string_view line) {
    // Fetched before locking, since run_log_file takes the same mutex and would deadlock.
    const std::filesystem::path file = run_log_file();
    if (file.empty())
        return;
    std::lock_guard lock(state().m);
    std::ofstream out(file, std::ios::app | std::ios::binary);
    out << to_utf8(line) << '\n';
}

} // namespace plat
