// Plays a script of user input into the program window and takes the screen dumps. The steps go
// through the same keyboard model and window procedures as the keys of a real window.
#include "platform/window/headless.h"
#include "platform/runtime/channel.h"
#include "platform/runtime/replace_file.h"
#include "platform/runtime/text.h"

#include "platform/runtime/codepage.h"
#include "platform/window/keyboard.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace plat {
namespace {

// Never returns, so callers need no path after it. Lines count from 1 within the script text being
// parsed, with blank lines and comments included.
[[noreturn]] void bad(int line, const std::string &why) {
    throw std::invalid_argument("Skriptzeile " + std::to_string(line) + ": " + why);
}

// Splits a step into words; a quoted text is one word (its quotes removed, flagged by `quoted`).
std::vector<std::string> words_of(std::string_view s, int line, bool &quoted) {
    std::vector<std::string> out;
    quoted = false;
    std::size_t i = 0;
    while (i < s.size()) {
        // The character class functions are undefined for negative values, hence the cast for
        // bytes above 0x7F.
        while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i])))
            ++i;
        if (i >= s.size())
            break;
        std::string w;
        if (s[i] == '"') {
            ++i;
            bool closed = false;
            while (i < s.size()) {
                if (s[i] == '\\' && i + 1 < s.size()) {
                    w.push_back(s[i + 1]);
                    i += 2;
                } else if (s[i] == '"') {
                    closed = true;
                    ++i;
                    break;
                } else {
                    w.push_back(s[i++]);
                }
            }
            if (!closed)
                bad(line, "Anführungszeichen nicht geschlossen");
            // The flag belongs to the whole step, not to one word; it is set as soon as one of the
            // words was quoted.
            quoted = true;
        } else {
            while (i < s.size() && !std::isspace(static_cast<unsigned char>(s[i])))
                w.push_back(s[i++]);
        }
        out.push_back(std::move(w));
    }
    return out;
}

// stoi throws for text without a number and for values outside int, but it stops quietly at the
// first foreign character. Comparing the used length catches that: "12x" uses 2 of 3 characters
// and is refused.
int number(const std::string &w, int line) {
    std::size_t used = 0;
    int v = 0;
    try {
        v = std::stoi(w, &used);
    } catch (const std::exception &) {
        bad(line, "Zahl erwartet: " + w);
    }
    if (used != w.size())
        bad(line, "Zahl erwartet: " + w);
    return v;
}

} // namespace

// Checks every step before any is played, so a mistake in the last line shows up at once and not
// in the middle of a run. The first bad line ends the parsing with an exception.
std::vector<ScriptStep> parse_script(std::string_view script) {
    std::vector<ScriptStep> steps;
    std::istringstream in{std::string(script)};
    std::string raw;
    int line = 0;
    while (std::getline(in, raw)) {
        ++line;
        // getline removes only the line feed; a script with CR LF line ends would otherwise keep
        // the carriage return.
        if (!raw.empty() && raw.back() == '\r')
            raw.pop_back();
        bool quoted = false;
        auto w = words_of(raw, line, quoted);
        if (w.empty() || w[0][0] == '#')
            continue;
        ScriptStep st;
        st.line = line;
        st.verb = lower(w[0]);
        const std::size_t n = w.size();
        // The limits count the verb itself, so need(2, 2) asks for exactly one argument.
        auto need = [&](std::size_t lo, std::size_t hi) {
            if (n < lo || n > hi)
                bad(line, "falsche Zahl von Angaben bei \"" + w[0] + "\"");
        };
        if (st.verb == "text" || st.verb == "paste") {
            need(2, 2);
            if (!quoted)
                bad(line, "Text in Anführungszeichen erwartet");
            st.text = w[1];
        } else if (st.verb == "clip") {
            need(2, 2);
            st.text = w[1];
            // Keeps the quoted word "none", which is text for the clipboard, apart from the bare
            // word none; execute sees only this flag.
            st.a = quoted ? 1 : 0;
            if (!quoted && lower(w[1]) != "none")
                bad(line, "clip \"TEXT\" oder clip none");
        } else if (st.verb == "key") {
            need(2, 3);
            st.text = w[1];
            st.a = n == 3 ? number(w[2], line) : 1;
            if (st.a < 1)
                bad(line, "Zahl der Tastendrücke ab 1 erwartet");
            // The values named_key fills in are dropped. The call only finds unknown keys while
            // the line number is still at hand; execute builds the messages from the name again.
            int vk, scan, ch;
            bool ext;
            std::string name = w[1];
            for (const char *p : {"alt+", "ctrl+", "shift+"})
                for (;;) {
                    std::string l = lower(name);
                    if (l.rfind(p, 0) != 0)
                        break;
                    name = name.substr(std::string_view(p).size());
                }
            if (!named_key(name, vk, scan, ext, ch))
                bad(line, "unbekannte Taste " + w[1]);
        } else if (st.verb == "alt" || st.verb == "ctrl") {
            need(2, 2);
            // Converted before the length is checked, so that the check counts characters: "ä" has
            // two bytes in UTF-8 but one in the code page.
            st.text = utf8_to_cp1252(w[1]);
            if (st.text.size() != 1)
                bad(line, "ein Zeichen erwartet");
            if (st.verb == "ctrl" && !std::isalpha(static_cast<unsigned char>(st.text[0])))
                bad(line, "Strg nur mit einem Buchstaben");
        } else if (st.verb == "click" || st.verb == "press" || st.verb == "move") {
            need(3, st.verb == "move" ? 3 : 4);
            st.a = number(w[1], line);
            st.b = number(w[2], line);
            if (n == 4) {
                if (lower(w[3]) != "right")
                    bad(line, "\"right\" erwartet");
                st.right = true;
            }
            // Cells count from 1, the column first and then the row.
            if (st.a < 1 || st.a > 80 || st.b < 1 || st.b > 25)
                bad(line, "Zelle außerhalb von 80 x 25");
        } else if (st.verb == "release") {
            need(1, 2);
            if (n == 2) {
                if (lower(w[1]) != "right")
                    bad(line, "\"right\" erwartet");
                st.right = true;
            }
        } else if (st.verb == "menu") {
            need(2, 2);
            st.a = number(w[1], line);
        } else if (st.verb == "close" || st.verb == "restore") {
            need(1, 1);
        } else if (st.verb == "tick") {
            need(1, 2);
            // Without a number the step is one tick; 0 is allowed and does nothing.
            st.a = n == 2 ? number(w[1], line) : 1;
            if (st.a < 0)
                bad(line, "negative Zahl von Takten");
        } else if (st.verb == "dialog") {
            need(2, 2);
            const std::string a = lower(w[1]);
            // The words stand for the answers 1 and 0; other results are given as numbers.
            st.a = a == "ok" ? 1 : a == "cancel" ? 0 : number(w[1], line);
        } else if (st.verb == "dump") {
            need(2, 2);
            st.text = w[1];
            if (st.text.empty())
                bad(line, "Name aus Buchstaben, Ziffern, _ und - erwartet");
            // The name becomes part of a file name, so path separators and dots are kept out and
            // the dump stays in its folder.
            for (char c : st.text)
                if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-')
                    bad(line, "Name aus Buchstaben, Ziffern, _ und - erwartet");
        } else {
            bad(line, "unbekannter Schritt \"" + w[0] + "\"");
        }
        steps.push_back(std::move(st));
    }
    return steps;
}

HeadlessFrontEnd::HeadlessFrontEnd(HeadlessOptions options) : options_(std::move(options)), scope_(window_) {
    // Dumps into a folder that is not there would be lost without a word.
    if (std::error_code ec;
        !options_.dump_dir.empty() && !std::filesystem::is_directory(options_.dump_dir, ec))
        throw std::runtime_error("Ordner für die Bildschirmabzüge fehlt: " + options_.dump_dir +
                                 " (VEMTRAX_DUMPS)");
    // Comes after the folder check: a constructor that throws runs no destructor, and the virtual
    // clock would then stay on for the rest of the process.
    use_virtual_clock(options_.start);
    window_.set_screen_size(options_.screen_width, options_.screen_height);
    // Each panel takes the oldest answer, and 0, the same as cancel, when none is left. A dialog
    // step must therefore stand before the step that makes the program open the panel. The lock is
    // there because steps add answers on the window thread while the program runs on the worker.
    window_.set_panel_handler([this](const PanelContent &) {
        std::lock_guard lock(answers_mutex_);
        if (answers_.empty())
            return 0;
        const int a = answers_.front();
        answers_.pop_front();
        return a;
    });
}

// The clock is shared by the whole process, so later code must not go on reading the scripted
// time.
HeadlessFrontEnd::~HeadlessFrontEnd() {
    use_system_clock();
}

void HeadlessFrontEnd::load_script(std::string_view script) {
    // Parsed in full before anything is added, so a faulty script leaves the earlier steps as they
    // were. Further calls append.
    auto more = parse_script(script);
    steps_.insert(steps_.end(), more.begin(), more.end());
}

void HeadlessFrontEnd::load_script_file(const std::string &path) {
    std::string text;
    // A status other than 0 means failure. Its text comes in code page 850 and is converted
    // because the exception message is UTF-8.
    if (const int st = slurp(path, text))
        throw std::invalid_argument("Skript nicht lesbar: " + path + " (" +
                                    cp850_to_utf8(channel_status_text(st)) + ")");
    load_script(text);
}

void HeadlessFrontEnd::send_all(const std::vector<WinMsg> &msgs) {
    for (const auto &m : msgs)
        window_.send_child(m);
}

// Aims at the middle of the cell, away from the borders to its neighbours: with edges at 0 and 8
// the point is 4. The last column and row also need the grid line after them, here column 81 and
// row 26.
void HeadlessFrontEnd::mouse_at(int column, int row, int &x, int &y) const {
    const CellGrid g = window_.text_area();
    x = (g.column_x(column) + g.column_x(column + 1)) / 2;
    y = (g.row_y(row) + g.row_y(row + 1)) / 2;
}

CellDump HeadlessFrontEnd::cells() const {
    return dump_cells(window_.surface(), window_.text_area());
}

// With wait set, the parts of one step are held back until the worker has emptied the queue and
// waits again. When idle() gives false, the program has finished or a stop signal came, and the
// rest of the step is dropped. Without wait it is true at once.
void HeadlessFrontEnd::execute(const ScriptStep &st, bool wait) {
    auto idle = [&] { return !wait || window_.events().wait_until_idle(); };
    const std::string &v = st.verb;
    if (v == "text") {
        // All characters are sent without a pause and collect in the queue. The cast keeps bytes
        // above 0x7F positive: "ä" is passed as 228.
        for (char c : utf8_to_cp1252(st.text))
            send_all(typed_char_messages(static_cast<unsigned char>(c)));
    } else if (v == "key") {
        int mods = kModNone;
        std::string name = st.text;
        for (;;) {
            // The lower-case copy serves only the comparison; the name goes on in the case the
            // script gave it.
            std::string l = lower(name);
            if (l.rfind("alt+", 0) == 0) {
                mods |= kModAlt;
                name = name.substr(4);
            } else if (l.rfind("ctrl+", 0) == 0) {
                mods |= kModCtrl;
                name = name.substr(5);
            } else if (l.rfind("shift+", 0) == 0) {
                mods |= kModShift;
                name = name.substr(6);
            } else {
                break;
            }
        }
        for (int i = 0; i < st.a; ++i) {
            // No wait before the first press, since run() has already waited before the step.
            if (i > 0 && !idle())
                return;
            send_all(named_key_messages(name, mods));
        }
    } else if (v == "alt") {
        send_all(alt_char_messages(static_cast<unsigned char>(st.text[0])));
    } else if (v == "ctrl") {
        send_all(ctrl_char_messages(static_cast<unsigned char>(st.text[0])));
    } else if (v == "click" || v == "press") {
        int x, y;
        mouse_at(st.a, st.b, x, y);
        // Starts from the present state so that the other button stays as it is. The new state is
        // set before the message goes out, so a procedure that asks for the mouse finds it in
        // agreement with the message.
        MouseState m = window_.mouse();
        m.x = x;
        m.y = y;
        (st.right ? m.right : m.left) = true;
        window_.set_mouse(m);
        // Includes the button just pressed, whereas the mask of the release below leaves it out. A
        // left click with the right button held sends both flags on the way down and only the
        // right one on the way up.
        const std::uint32_t held = (m.left ? kMouseLeft : 0) | (m.right ? kMouseRight : 0);
        window_.send_child({st.right ? kMsgRightDown : kMsgLeftDown, held, mouse_lparam(x, y)});
        // A press ends here with the button held until a release step. A click lets the program
        // handle the press first and then releases at the same point.
        if (v == "click") {
            if (!idle())
                return;
            (st.right ? m.right : m.left) = false;
            window_.set_mouse(m);
            const std::uint32_t still = (m.left ? kMouseLeft : 0) | (m.right ? kMouseRight : 0);
            window_.send_child({st.right ? kMsgRightUp : kMsgLeftUp, still, mouse_lparam(x, y)});
        }
    } else if (v == "move") {
        int x, y;
        mouse_at(st.a, st.b, x, y);
        MouseState m = window_.mouse();
        m.x = x;
        m.y = y;
        window_.set_mouse(m);
        // Buttons held by an earlier press are still reported, which makes press, move and release
        // a drag.
        const std::uint32_t held = (m.left ? kMouseLeft : 0) | (m.right ? kMouseRight : 0);
        window_.send_child({kMsgMouseMove, held, mouse_lparam(x, y)});
    } else if (v == "release") {
        MouseState m = window_.mouse();
        (st.right ? m.right : m.left) = false;
        window_.set_mouse(m);
        const std::uint32_t still = (m.left ? kMouseLeft : 0) | (m.right ? kMouseRight : 0);
        // The step names no cell; the button comes up where the mouse was last.
        window_.send_child({st.right ? kMsgRightUp : kMsgLeftUp, still, mouse_lparam(m.x, m.y)});
    } else if (v == "menu") {
        // Menu and system commands go to the frame procedure, unlike keys, mouse and timer, which
        // go to the child window.
        window_.send_frame({kMsgCommand, static_cast<std::uint32_t>(st.a), 0});
    } else if (v == "close") {
        window_.send_frame({kMsgSysCommand, kSysClose, 0});
    } else if (v == "restore") {
        window_.send_frame({kMsgSysCommand, kSysRestore, 0});
    } else if (v == "clip") {
        if (st.a)
            window_.local_clipboard().set_text(utf8_to_cp1252(st.text));
        else
            window_.local_clipboard().set_other();
    } else if (v == "paste") {
        // The text must be in place before Ctrl+V is sent. It stays on the clipboard afterwards,
        // so a later Ctrl+V finds it again.
        window_.local_clipboard().set_text(utf8_to_cp1252(st.text));
        send_all(ctrl_char_messages('V'));
    } else if (v == "tick") {
        for (int i = 0; i < st.a; ++i) {
            if (i > 0 && !idle())
                return;
            // Time moves by half a second per tick even when the program has no timer running;
            // only the message depends on that. "tick 4" moves the clock by 2 seconds.
            advance_virtual_clock(500);
            if (window_.timer_running(kClockTick))
                window_.send_child({kMsgTimer, static_cast<std::uint32_t>(kClockTick), 0});
        }
    } else if (v == "dialog") {
        std::lock_guard lock(answers_mutex_);
        answers_.push_back(st.a);
    } else if (v == "dump") {
        // The cells are read before the files are written and are kept in dumps_ even without a
        // folder. A picture that cannot be written only leaves a note in the window, and the run
        // goes on.
        Dump d{st.text, cells()};
        if (!options_.dump_dir.empty()) {
            const std::string base = options_.dump_dir + "/" + st.text;
            std::ofstream(base + ".txt", std::ios::binary) << d.cells.to_string();
            std::string err;
            if (!write_png(window_.surface(), base + ".png", &err))
                window_.note("DUMP|" + err);
        }
        dumps_.push_back(std::move(d));
    }
}

// Plays at once without waiting for the worker between the parts of a step, and leaves the stored
// steps untouched. The whole script is parsed first, so an error in it means that nothing is
// played.
void HeadlessFrontEnd::play_now(std::string_view script) {
    for (const auto &st : parse_script(script))
        execute(st, false);
}

// The calling thread acts as the window thread and plays the steps while main runs on the worker.
// The result joins what the worker returned with a failure on this side and with a stop signal.
RunResult HeadlessFrontEnd::run(std::function<int()> main) {
    Worker worker;
    worker.start(window_, std::move(main));
    WindowFailure failure;
    try {
        for (const auto &st : steps_) {
            // Each step meets a program that waits for input with nothing queued, which makes runs
            // repeat exactly. False means that the program ended or was stopped, and the remaining
            // steps are left out.
            if (!window_.events().wait_until_idle())
                break;
            execute(st, true);
        }
        // Lets the program work through the last step, so that a stop signal arriving meanwhile is
        // still seen below.
        window_.events().wait_until_idle();
    } catch (...) {
        failure.record_current(); // the worker must still learn that no input comes, or it waits for ever
    }
    // Must come before the join: a worker waiting on the empty queue wakes only when the input
    // ends or a stop is handled, and join would otherwise never return. The text becomes the
    // reason the waiting program is given; a ProgramEnd raised on this thread does not count as a
    // window fault.
    if (!close_on_stop_signal(window_))
        window_.events().end_input(failure.failed && !failure.program_end
                                       ? "Fensterfehler: " + failure.error
                                       : "Skript zu Ende, das Programm wartet auf eine Eingabe");
    return stopped_by_signal(window_, failure.apply(worker.join()));
}

} // namespace plat
