// The program window's state shared by the window thread and the worker: titles, menu states,
// timer, clipboard, mouse and the dialogs. Every access is under the window's lock except the window
// procedures themselves, which run on the window thread.
#include "platform/window/window.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

namespace plat {

std::optional<std::string> LocalClipboard::text() {
    std::lock_guard lock(mutex_);
    return text_;
}

bool LocalClipboard::set_text(const std::string &ansi) {
    std::lock_guard lock(mutex_);
    // A locked clipboard refuses the write and keeps its earlier text; the caller learns of it
    // only through the false result.
    if (locked_)
        return false;
    text_ = ansi;
    return true;
}

void LocalClipboard::set_other() {
    std::lock_guard lock(mutex_);
    // Afterwards text() returns nullopt, which differs from an empty string: there is no text at
    // all.
    text_.reset();
}

Window::Window() = default;
Window::~Window() = default;

void Window::set_frame_title(const std::string &title) {
    std::lock_guard lock(mutex_);
    frame_title_ = title;
}

std::string Window::frame_title() const {
    std::lock_guard lock(mutex_);
    return frame_title_;
}

void Window::set_child_title(const std::string &title) {
    std::lock_guard lock(mutex_);
    child_title_ = title;
}

std::string Window::child_title() const {
    std::lock_guard lock(mutex_);
    return child_title_;
}

Window::Proc Window::set_frame_proc(Proc proc) {
    std::lock_guard lock(mutex_);
    // The swap leaves the old procedure in the by-value parameter, so installing and fetching the
    // predecessor is one step under the lock. The result is an empty function when none was set
    // before.
    std::swap(frame_proc_, proc);
    return proc;
}

Window::Proc Window::set_child_proc(Proc proc) {
    std::lock_guard lock(mutex_);
    std::swap(child_proc_, proc);
    return proc;
}

Window::Proc Window::frame_proc() const {
    std::lock_guard lock(mutex_);
    return frame_proc_;
}

Window::Proc Window::child_proc() const {
    std::lock_guard lock(mutex_);
    return child_proc_;
}

long Window::send_frame(const WinMsg &msg) {
    Proc p;
    {
        // Only the copy is made under the lock; the call comes after its release. A procedure that
        // sets a title or greys a menu item locks mutex_ again, and std::mutex is not recursive,
        // so calling it here would hang. The copy also stays valid if the procedure replaces
        // itself while it runs.
        std::lock_guard lock(mutex_);
        p = frame_proc_;
    }
    return p ? p(msg) : 0;
}

long Window::send_child(const WinMsg &msg) {
    Proc p;
    {
        std::lock_guard lock(mutex_);
        p = child_proc_;
    }
    return p ? p(msg) : 0;
}

void Window::set_menu(std::optional<Menu> menu) {
    std::lock_guard lock(mutex_);
    menu_ = std::move(menu);
}

std::optional<Menu> Window::menu() const {
    std::lock_guard lock(mutex_);
    return menu_;
}

bool Window::has_menu() const {
    std::lock_guard lock(mutex_);
    return menu_.has_value();
}

bool Window::enable_menu_item(int id, bool enabled) {
    std::lock_guard lock(mutex_);
    if (!menu_)
        return false;
    // The first item with the number is changed; a later duplicate would keep its state, and
    // menu_item_grey stops at the same first item.
    for (auto &item : menu_->items)
        if (item.id == id) {
            item.grey = !enabled;
            return true;
        }
    return false;
}

bool Window::menu_item_grey(int id) const {
    std::lock_guard lock(mutex_);
    if (!menu_)
        return true;
    for (const auto &item : menu_->items)
        if (item.id == id)
            return item.grey;
    return true;
}

void Window::set_timer(int id, int period_ms) {
    std::lock_guard lock(mutex_);
    // A timer already known gets the new period in place, so each number has at most one entry and
    // kill_timer leaves none behind.
    for (auto &t : timers_)
        if (t.id == id) {
            t.period = period_ms;
            return;
        }
    timers_.push_back({id, period_ms});
}

void Window::kill_timer(int id) {
    std::lock_guard lock(mutex_);
    std::erase_if(timers_, [&](const Timer &t) { return t.id == id; });
}

bool Window::timer_running(int id) const {
    // Takes no lock here because timer_period takes it. An entry with period 0 counts as not
    // running, just like a missing one.
    return timer_period(id) > 0;
}

int Window::timer_period(int id) const {
    std::lock_guard lock(mutex_);
    for (const auto &t : timers_)
        if (t.id == id)
            return t.period;
    return 0;
}

Clipboard &Window::clipboard() {
    std::lock_guard lock(mutex_);
    // The lock covers only the choice; the caller uses the reference after it is released, so a
    // clipboard passed to set_clipboard must outlive that use.
    return clipboard_ ? *clipboard_ : local_clipboard_;
}

void Window::set_clipboard(Clipboard *clipboard) {
    std::lock_guard lock(mutex_);
    clipboard_ = clipboard;
}

MouseState Window::mouse() const {
    std::lock_guard lock(mutex_);
    return mouse_;
}

void Window::set_mouse(const MouseState &state) {
    std::lock_guard lock(mutex_);
    // Must be worked out before mouse_ is overwritten, since it compares the new button state with
    // the old one.
    const bool newly = state.right && !mouse_.right;
    const bool pending = mouse_.right_pressed;
    mouse_ = state;
    // Keeps a click that ends before it is queried: right down sets the flag, right up leaves it
    // set through pending, and take_mouse then returns right false with right_pressed true. A
    // second take_mouse returns false for both.
    mouse_.right_pressed = pending || newly || state.right_pressed;
}

MouseState Window::take_mouse() {
    std::lock_guard lock(mutex_);
    MouseState m = mouse_;
    mouse_.right_pressed = false;
    return m;
}

void Window::set_screen_size(int width, int height) {
    std::lock_guard lock(mutex_);
    screen_width_ = width;
    screen_height_ = height;
}

int Window::screen_width() const {
    std::lock_guard lock(mutex_);
    return screen_width_;
}

int Window::screen_height() const {
    std::lock_guard lock(mutex_);
    return screen_height_;
}

void Window::place_frame(const Placement &p) {
    std::lock_guard lock(mutex_);
    placement_ = p;
}

Window::Placement Window::frame_placement() const {
    std::lock_guard lock(mutex_);
    return placement_;
}

void Window::set_text_area(const CellGrid &grid) {
    std::lock_guard lock(mutex_);
    text_area_ = grid;
}

CellGrid Window::text_area() const {
    std::lock_guard lock(mutex_);
    return text_area_;
}

void Window::set_panel_handler(PanelHandler handler) {
    std::lock_guard lock(mutex_);
    panel_handler_ = std::move(handler);
}

int Window::show_panel(const PanelContent &content) {
    PanelHandler h;
    {
        // Copied out as in send_frame: the handler may wait long for the user, and other threads
        // need the lock meanwhile.
        std::lock_guard lock(mutex_);
        h = panel_handler_;
    }
    const int result = h ? h(content) : 0;
    // Written after the handler returns, so anything it notes itself comes first. Dialog 7 with
    // parameter 2 and result 1 gives "DIALOG|7|2|1"; content with dialog 0 leaves no line here.
    if (content.dialog != 0)
        note("DIALOG|" + std::to_string(content.dialog) + "|" + std::to_string(content.parameter) + "|" +
             std::to_string(result));
    return result;
}

void Window::note(const std::string &line) {
    std::lock_guard lock(mutex_);
    transcript_.push_back(line);
}

std::vector<std::string> Window::transcript() const {
    std::lock_guard lock(mutex_);
    return transcript_;
}

namespace {
std::atomic<Window *> installed{nullptr};
}

Window &current_window() {
    Window *w = installed.load();
    if (!w)
        throw std::logic_error("kein Programmfenster eingerichtet");
    return *w;
}

bool has_current_window() {
    return installed.load() != nullptr;
}

// Scopes nest by remembering the window they displace, so they must end in reverse order, and w
// must outlive its scope.
WindowScope::WindowScope(Window &w) : previous_(installed.exchange(&w)) {}
WindowScope::~WindowScope() {
    installed.store(previous_);
}

} // namespace plat
