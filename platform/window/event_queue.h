// The event record of the program window and the queue that carries it from the window thread to
// the worker thread. Every key, menu command, mouse message and clock tick becomes one record; none is
// lost, and the worker waits for the next one without busy-waiting.
#pragma once

#include "platform/runtime/guarded.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>

namespace plat {

// One user event as the window glue records it.
struct WindowEvent {
    int key_code1 = 0;  // scan code, or the substitute of a menu command
    int key_code2 = 0;  // character or virtual key
    int event_code = 0; // 1 character, 2 Alt key, 3 function or cursor key, -1 character with Alt,
                        // -99 paste, -88/-89 load-transfer result, 20112, 20113, 31300 mouse
    int origin = 0;     // message or command that set the event; 0 = none (a clock tick)
    int extra_code = 0; // 20111 for a clock tick
    bool has_line_text = false;
    std::string line_text;     // the clipboard text of a paste (ANSI, at most 80 characters)
    int mouse_message = 31200; // 31200 = no mouse message recorded
    std::uint32_t mouse_wparam = 0;
    std::int32_t mouse_lparam = 0;
    int transfer_value = 0; // result number of the load-transfer dialog
};

inline constexpr int kClockTick = 20111;
inline constexpr int kMouseEvent = 31300;
inline constexpr int kNoMouse = 31200;

// The script of a headless run has no further step while the program waits for an event.
struct ScriptExhausted : InputEnded {
    using InputEnded::InputEnded;
};

class EventQueue {
public:
    // Window thread.
    void push(WindowEvent event);
    // A clock tick is queued only when none is waiting yet, and a mouse move only when the newest
    // waiting event is not a move of the same kind (same codes and mouse message); otherwise that
    // move takes the new position. The worker needs the latest, not each one, and a long calculation
    // must not pile them up.
    bool push_coalesced(WindowEvent event);

    // Worker thread: the next event; waits at most `timeout` when given (empty result then).
    // Throws ScriptExhausted when the input has ended and nothing is waiting, or after a stop signal
    // a ProgramEnd with exit code 128 + the signal's number.
    std::optional<WindowEvent> pop(std::optional<std::chrono::milliseconds> timeout = std::nullopt);
    std::optional<WindowEvent> try_pop();
    bool empty() const;
    std::size_t size() const;

    // Headless runs: the window thread waits until the worker waits for an event with nothing
    // queued (true), or the worker has finished or a stop signal came (false).
    bool wait_until_idle();
    // A stop signal (SIGTERM, SIGINT) arrived; any thread. The window thread then ends the run.
    void request_stop(int signal);
    int stop_signal() const; // 0 = none
    // No more input will come; a waiting or later pop on an empty queue throws ScriptExhausted.
    void end_input(std::string why);
    // The worker has finished its main routine.
    void worker_finished();
    bool finished() const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<WindowEvent> events_;
    bool worker_waiting_ = false;
    bool input_ended_ = false;
    bool finished_ = false;
    int stop_signal_ = 0;
    std::string end_reason_;
};

} // namespace plat
