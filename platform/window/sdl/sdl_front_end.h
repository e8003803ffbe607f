// The window front end for people: a real window (SDL2) that shows the drawing surface at an integer
// zoom and turns keyboard, mouse, clipboard and window close into the messages of the program
// window. F10 lists the enabled menu items; dialogs and message boxes are drawn as panels. Runs the program's
// main routine on a worker thread; the calling thread is the window thread and must be the process's main
// thread.
#pragma once

#include "platform/window/modal_panel.h"
#include "platform/window/window.h"
#include "platform/window/worker.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// The lines of a message box's text at most WIDTH characters each: broken at its line ends, and a
// longer line at its last blank that fits (a word longer than WIDTH is cut), so nothing is hidden
// beyond the box's edge.
std::vector<std::string> box_lines(std::string_view text, std::size_t width);

struct SdlOptions {
    int zoom = 0;        // 0: the largest that fits the display
    bool hidden = false; // no window on the desktop (tests)
};

class SdlFrontEnd {
public:
    explicit SdlFrontEnd(SdlOptions options = {});
    ~SdlFrontEnd();
    SdlFrontEnd(const SdlFrontEnd &) = delete;
    SdlFrontEnd &operator=(const SdlFrontEnd &) = delete;

    Window &window() { return window_; }
    // Runs main on a worker thread and serves the window until it has finished.
    RunResult run(std::function<int()> main);
    // One round of the window thread: messages, clock timer, title and picture.
    void pump();

    int zoom() const { return zoom_; }
    std::uint32_t window_id() const;
    // The picture last shown, RGB per window pixel (surface size times zoom), and the surface
    // generation it showed.
    std::vector<Rgb> last_frame(int &width, int &height) const;
    std::uint64_t presented_generation() const { return presented_.load(); }
    // True while a modal panel (dialog or message box) waits for the user.
    bool panel_open() const { return panel_open_.load(); }
    int panels_shown() const { return panels_shown_.load(); } // panels opened so far
    // Shows a panel and waits for the user's choice; from any thread (the window thread draws it).
    int show_panel(const PanelContent &content);

private:
    struct Impl;
    void present();
    void handle(const void *event);
    int panel_here(const PanelContent &content);
    void open_menu();
    void serve_panels();

    SdlOptions options_;
    Window window_;
    WindowScope scope_;
    std::unique_ptr<Impl> impl_;
    int zoom_ = 1;
    std::atomic<std::uint64_t> presented_{0};
    std::atomic<bool> panel_open_{false};
    std::atomic<int> panels_shown_{0};
};

} // namespace plat
