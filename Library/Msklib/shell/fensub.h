// The window glue between the window thread and the worker: its state (handles, previous window
// procedures, screen size and class, program code, project folder, project-switch lock, the current
// input line and the mouse record) and the routines of the window commands and messages.
#pragma once

#include "platform/runtime/arr.h"
#include "platform/runtime/text.h"
#include "platform/window/window.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace msk {

// Mouse message as the child window procedure recorded it; 31200 = none.
struct MouseRecord {
    int message = plat::kNoMouse;
    std::uint32_t wparam = 0;
    std::int32_t lparam = 0;
};

struct WindowGlue {
    int frame = 0, child = 0, reslib = 0, menu = 0;
    plat::Window::Proc previous_frame, previous_child;
    bool subclassed = false;
    int width = 0, height = 0, res = 0;
    plat::Text<6> program_code; // 5 characters and a null
    std::string project_folder;
    std::atomic<int> switch_lock{0}; // 1: the project dialog may not switch the project

    // Shared by both threads, under `mutex`.
    std::mutex mutex;
    plat::Text<80> line_text; // the current input line handed in by Ereiwa
    MouseRecord mouse;        // reset by Ereiwa and Mausst
    int transfer_value = 0;   // result number of the last load-transfer dialog
};

WindowGlue &window_glue();
void reset_window_glue(); // tests

// Subclasses frame and child (menu handle not 0) or only stores the handles (menu handle 0).
void Fensub(int frame, int child, int reslib, int menu, int width, int height, int res,
            const plat::Text<6> &program_code, const std::string &project_folder);

// The child and frame window procedures (window thread).
long Kinpro(const plat::WinMsg &msg);
long Fenpro(const plat::WinMsg &msg);

// Next event for the worker: result 1 with an event, 0 without.
int Ereiwa(int &key1, int &key2, int &event, plat::Text<80> &line);
// Mouse position and button: 1 left held or pressed, 2 right released or newly pressed, 0 none,
// -1 moved with other buttons.
void Mausst(int &x, int &y, int &button);

// States of menu items 118, 119, 109, 110, 120, 111, 121 (1 = grey) and their restoration.
void Mnsave(int menu, plat::Arr<int, 7> &states);
void Mnrest(int menu, const plat::Arr<int, 7> &states);

// Temporary-save dialog 112: 1 when it ended with a nonzero result. Project-switch lock 0 or 1.
int Tmpsdl();
void Tmpsfl(int value);

// Result number of the last load-transfer dialog (the value of events -88 and -89).
int transfer_value();

// Queues an event for the worker: the two key codes, the event code and where it came from.
void post_event(int key1, int key2, int code, int origin);

} // namespace msk
