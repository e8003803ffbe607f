// The program window: a frame with title and menu, one child window whose drawing surface is the
// text screen, the window procedures that receive the messages, the clock timer, the clipboard and
// the event queue to the worker. Front ends own one Window and feed it; the program reaches it
// through current_window().
#pragma once

#include "platform/screen/surface.h"
#include "platform/window/event_queue.h"
#include "platform/window/modal_panel.h"
#include "platform/window/window_message.h"

#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace plat {

// One item of the program menu. Texts are ANSI; "&" marks the shortcut letter.
struct MenuItem {
    int id = 0;
    std::string popup; // the pull-down menu the item is in, e.g. "&Datei"
    std::string text;
    std::string shortcut; // shown beside the text, e.g. "F11"
    bool grey = false;
};

struct Menu {
    int resource = 0; // number of the menu in the resource table
    std::vector<MenuItem> items;
};

// The clipboard of the desktop; texts in ANSI. The default one lives inside the process.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual bool open() { return true; } // false when another program holds it
    virtual std::optional<std::string> text() = 0;
    virtual bool set_text(const std::string &ansi) = 0;
};

class LocalClipboard : public Clipboard {
public:
    std::optional<std::string> text() override;
    bool set_text(const std::string &ansi) override;
    void set_other(); // the clipboard holds something that is no text
    void set_locked(bool locked) { locked_ = locked; }
    bool open() override { return !locked_; }

private:
    std::mutex mutex_;
    std::optional<std::string> text_;
    bool locked_ = false;
};

// Live state of the mouse over the child window, kept by the front end.
struct MouseState {
    int x = 0, y = 0; // client pixels
    bool left = false, right = false;
    bool right_pressed = false; // the right button went down since the last query
};

class Window {
public:
    using Proc = std::function<long(const WinMsg &)>;

    Window();
    ~Window();
    Window(const Window &) = delete;
    Window &operator=(const Window &) = delete;

    Surface &surface() { return surface_; }
    const Surface &surface() const { return surface_; }
    EventQueue &events() { return events_; }

    // Titles (ANSI).
    void set_frame_title(const std::string &title);
    std::string frame_title() const;
    void set_child_title(const std::string &title);
    std::string child_title() const;

    // The window procedures; setting one returns the previous procedure, which the new one calls for
    // the messages it does not handle. Without any, messages are dropped.
    Proc set_frame_proc(Proc proc);
    Proc set_child_proc(Proc proc);
    Proc frame_proc() const;
    Proc child_proc() const;
    // Delivers a message on the calling (window) thread; returns the procedure's result.
    long send_frame(const WinMsg &msg);
    long send_child(const WinMsg &msg);

    // Menu of the frame: replaced as a whole, its items greyed or enabled one by one.
    void set_menu(std::optional<Menu> menu);
    std::optional<Menu> menu() const;
    bool has_menu() const;
    // False for an item the menu lacks.
    bool enable_menu_item(int id, bool enabled);
    bool menu_item_grey(int id) const; // true also for an item the menu lacks

    // The clock timer: front ends send a timer message to the child each period while it runs.
    void set_timer(int id, int period_ms);
    void kill_timer(int id);
    bool timer_running(int id) const;
    int timer_period(int id) const;

    Clipboard &clipboard();
    void set_clipboard(Clipboard *clipboard); // nullptr: the local one
    LocalClipboard &local_clipboard() { return local_clipboard_; }

    MouseState mouse() const;
    void set_mouse(const MouseState &state);
    // For the mouse query: reads the live state and clears the "pressed since" flag.
    MouseState take_mouse();

    // Size of the screen the window lives on (pixels), for the screen fit.
    void set_screen_size(int width, int height);
    int screen_width() const;
    int screen_height() const;
    // Placement of the frame; shown = placed and visible.
    struct Placement {
        int x = 0, y = 0, width = 0, height = 0;
        bool shown = false;
    };
    void place_frame(const Placement &p);
    Placement frame_placement() const;
    // The text screen on the child's surface (for mouse cells and dumps).
    void set_text_area(const CellGrid &grid);
    CellGrid text_area() const;

    // Modal panels (the dialogs of the resource table, message boxes). The front end answers them:
    // a headless run with its scripted answers, a window run by drawing them and waiting for the
    // user. Without a handler a panel ends with 0 (cancel). Dialogs are written to the transcript.
    using PanelHandler = std::function<int(const PanelContent &content)>;
    void set_panel_handler(PanelHandler handler);
    int show_panel(const PanelContent &content);

    // Things a test wants to see that leave no trace on the screen (dialogs, boxes, help, beeps).
    void note(const std::string &line);
    std::vector<std::string> transcript() const;

private:
    mutable std::mutex mutex_;
    Surface surface_;
    EventQueue events_;
    std::string frame_title_, child_title_;
    Proc frame_proc_, child_proc_;
    std::optional<Menu> menu_;
    struct Timer {
        int id, period;
    };
    std::vector<Timer> timers_;
    LocalClipboard local_clipboard_;
    Clipboard *clipboard_ = nullptr;
    MouseState mouse_;
    int screen_width_ = 1024, screen_height_ = 768;
    Placement placement_;
    CellGrid text_area_;
    PanelHandler panel_handler_;
    std::vector<std::string> transcript_;
};

// The window of the running program. A front end installs its window for the time of the run.
Window &current_window(); // throws std::logic_error when no window is installed
bool has_current_window();
class WindowScope {
public:
    explicit WindowScope(Window &w);
    ~WindowScope();
    WindowScope(const WindowScope &) = delete;
    WindowScope &operator=(const WindowScope &) = delete;

private:
    Window *previous_;
};

} // namespace plat
