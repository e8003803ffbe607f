// The queue of window events between the window thread and the worker. One mutex and one condition
// variable: the window thread pushes and wakes the worker, the worker's wait wakes a window thread
// that waits for it to become idle.
#include "platform/window/event_queue.h"

#include "platform/runtime/program_end.h"

namespace plat {

void EventQueue::push(WindowEvent event) {
    {
        std::lock_guard lock(mutex_);
        events_.push_back(std::move(event));
    }
    changed_.notify_all();
}

bool EventQueue::push_coalesced(WindowEvent event) {
    {
        std::lock_guard lock(mutex_);
        auto same = [&](const WindowEvent &e) {
            return e.extra_code == event.extra_code && e.event_code == event.event_code &&
                   e.origin == event.origin && e.mouse_message == event.mouse_message;
        };
        if (event.mouse_message != kNoMouse) {
            // A mouse move merges only with the newest waiting event, so that moves keep their order
            // with clicks and keys, and the waiting one takes the latest position and buttons.
            if (!events_.empty() && same(events_.back())) {
                events_.back() = std::move(event);
                return false;
            }
        } else {
            for (const auto &e : events_)
                if (same(e))
                    return false;
        }
        events_.push_back(std::move(event));
    }
    changed_.notify_all();
    return true;
}

std::optional<WindowEvent> EventQueue::pop(std::optional<std::chrono::milliseconds> timeout) {
    std::unique_lock lock(mutex_);
    auto ready = [&] { return !events_.empty() || input_ended_; };
    if (!ready()) {
        worker_waiting_ = true;
        changed_.notify_all();
        if (timeout)
            changed_.wait_for(lock, *timeout, ready);
        else
            changed_.wait(lock, ready);
        worker_waiting_ = false;
    }
    if (events_.empty()) {
        // A stop signal is an interruption, not a fault: the run ends as the user asked.
        if (input_ended_ && stop_signal_ != 0)
            throw ProgramEnd(128 + stop_signal_, "", end_reason_);
        if (input_ended_)
            throw ScriptExhausted(end_reason_);
        return std::nullopt;
    }
    WindowEvent e = std::move(events_.front());
    events_.pop_front();
    return e;
}

std::optional<WindowEvent> EventQueue::try_pop() {
    std::lock_guard lock(mutex_);
    if (events_.empty())
        return std::nullopt;
    WindowEvent e = std::move(events_.front());
    events_.pop_front();
    return e;
}

bool EventQueue::empty() const {
    std::lock_guard lock(mutex_);
    return events_.empty();
}

std::size_t EventQueue::size() const {
    std::lock_guard lock(mutex_);
    return events_.size();
}

bool EventQueue::wait_until_idle() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock,
                  [&] { return finished_ || stop_signal_ != 0 || (worker_waiting_ && events_.empty()); });
    return !finished_ && stop_signal_ == 0;
}

void EventQueue::request_stop(int signal) {
    {
        std::lock_guard lock(mutex_);
        stop_signal_ = signal;
    }
    changed_.notify_all();
}

int EventQueue::stop_signal() const {
    std::lock_guard lock(mutex_);
    return stop_signal_;
}

void EventQueue::end_input(std::string why) {
    {
        std::lock_guard lock(mutex_);
        input_ended_ = true;
        end_reason_ = std::move(why);
    }
    changed_.notify_all();
}

void EventQueue::worker_finished() {
    {
        std::lock_guard lock(mutex_);
        finished_ = true;
    }
    changed_.notify_all();
}

bool EventQueue::finished() const {
    std::lock_guard lock(mutex_);
    return finished_;
}

void EventQueue::clear() {
    std::lock_guard lock(mutex_);
    events_.clear();
}

} // namespace plat
