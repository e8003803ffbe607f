// Child window procedure: turns the keys, the mouse messages and the clock tick of the text screen
// into events for the worker. Keys become scan code, character or virtual key and an event code;
// Alt combinations give the hot-key codes of the masks; a few keys fire menu commands instead.
#include "fensub.h"

namespace msk {
namespace {

using plat::WindowEvent;

// Sends a menu command to the frame unless its item is grey.
void command_unless_grey(int id) {
    plat::Window &w = plat::current_window();
    if (!w.menu_item_grey(id))
        w.send_frame({plat::kMsgCommand, static_cast<std::uint32_t>(id), 0});
}

bool keypad_cursor_scan(int scan) {
    switch (scan) {
    case 71:
    case 72:
    case 73:
    case 75:
    case 77:
    case 79:
    case 80:
    case 81:
    case 82:
    case 83:
        return true;
    default:
        return false;
    }
}

long previous(const plat::WinMsg &msg) {
    const auto &p = window_glue().previous_child;
    return p ? p(msg) : 0;
}

} // namespace

long Kinpro(const plat::WinMsg &msg) {
    plat::Window &w = plat::current_window();
    const int scan = plat::key_scan(msg.lparam);
    int flags = (msg.lparam >> 24) & 0xFF; // extended 0x01, Alt context 0x20, previous 0x40, up 0x80
    const int vk = static_cast<int>(msg.wparam);
    switch (msg.msg) {
    case plat::kMsgTimer: {
        if (msg.wparam != static_cast<std::uint32_t>(plat::kClockTick))
            return previous(msg);
        WindowEvent e;
        e.extra_code = plat::kClockTick;
        w.events().push_coalesced(e);
        return 0;
    }
    case plat::kMsgKeyDown:
        if (flags == 0x01) {
            // Extended keys: cursor block, keypad Enter and divide (those two wait for their character).
            if ((scan == 28 && vk == plat::kVkReturn) || (scan == 53 && vk == plat::kVkDivide))
                return 0;
            post_event(scan, vk, 3, plat::kMsgKeyDown);
            return 0;
        }
        // The keypad's cursor keys (Num Lock off; with it on they are digits and come as characters),
        // F1, and F11/F12 as the save and project commands.
        if (keypad_cursor_scan(scan) && !(vk >= plat::kVkNumpad0 && vk <= plat::kVkNumpad0 + 9) &&
            vk != 110) {
            post_event(scan, vk, 3, plat::kMsgKeyDown);
        } else if (vk == plat::kVkF1) {
            post_event(scan, vk, 3, plat::kMsgKeyDown);
        } else if (vk == 122) {
            command_unless_grey(118);
        } else if (vk == 123) {
            w.send_frame({plat::kMsgCommand, 119, 0});
        }
        return 0;
    case plat::kMsgChar: {
        int code = 1;
        if (flags & 0x20) {
            code = -1; // a character typed with Alt held (AltGr)
            flags &= ~0x20;
        }
        const int ch = vk;
        if (flags == 0) {
            if (ch == 9 && scan == 15) {
                post_event(9, 0, 3, plat::kMsgChar);
            } else if (ch == 3) {
                command_unless_grey(109);
            } else if (ch == 22) {
                command_unless_grey(110);
            } else if (ch == 12) {
                command_unless_grey(120);
            } else if (ch == 9) {
                command_unless_grey(124);
            } else if ((ch >= 32 && ch != 127) || ch == 27 || ch == 13 || ch == 8) {
                post_event(scan, ch, code, plat::kMsgChar);
            }
        } else if (flags == 0x01) {
            if (scan == 28 && ch == 13)
                post_event(28, 13, 1, plat::kMsgChar);
            else if (scan == 53)
                post_event(8, 47, 1, plat::kMsgChar);
        }
        return 0;
    }
    case plat::kMsgSysKeyDown:
        if (vk >= plat::kVkNumpad0 && vk <= plat::kVkNumpad0 + 9) {
            const int digit = vk - plat::kVkNumpad0;
            post_event(digit == 0 ? 129 : 119 + digit, '0' + digit, 2, plat::kMsgSysKeyDown);
            return 0;
        }
        return previous(msg);
    case plat::kMsgSysChar:
        if (vk != 18 && flags == 0x20) {
            int key1 = scan < 13 ? scan + 118 : scan;
            if (key1 == 44)
                key1 = 21;
            else if (key1 == 21)
                key1 = 44;
            post_event(key1, vk, 2, plat::kMsgSysChar);
            return 0;
        }
        return previous(msg);
    case plat::kMsgMouseMove:
    case plat::kMsgLeftDown:
    case plat::kMsgLeftUp:
    case plat::kMsgRightDown:
    case plat::kMsgRightUp: {
        WindowGlue &g = window_glue();
        {
            std::lock_guard lock(g.mutex);
            g.mouse = {msg.msg, msg.wparam, msg.lparam};
        }
        WindowEvent e;
        e.event_code = plat::kMouseEvent;
        e.origin = plat::kMouseEvent;
        e.mouse_message = msg.msg;
        e.mouse_wparam = msg.wparam;
        e.mouse_lparam = msg.lparam;
        if (msg.msg == plat::kMsgMouseMove)
            w.events().push_coalesced(e);
        else
            w.events().push(e);
        return 0;
    }
    default:
        return previous(msg);
    }
}

} // namespace msk
