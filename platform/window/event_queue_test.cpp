// The event queue between window thread and worker: no event lost across threads, ticks and mouse
// moves coalesced while keys are not, waits that time out.
#include "platform/window/event_queue.h"

#include <gtest/gtest.h>

#include <thread>
#include <utility>
#include <vector>

namespace {

using plat::EventQueue;
using plat::WindowEvent;

TEST(EventQueue, NoEventIsLostBetweenThreads) {
    EventQueue q;
    constexpr int n = 20000;
    std::thread producer([&] {
        for (int i = 1; i <= n; ++i) {
            WindowEvent e;
            e.key_code1 = i;
            e.event_code = 1;
            e.origin = 258;
            q.push(e);
        }
    });
    int expected = 1;
    while (expected <= n) {
        auto e = q.pop();
        ASSERT_TRUE(e);
        ASSERT_EQ(e->key_code1, expected);
        ++expected;
    }
    producer.join();
    EXPECT_TRUE(q.empty());
}

TEST(EventQueue, TicksAndMouseEventsCoalesceButKeysDoNot) {
    EventQueue q;
    WindowEvent tick;
    tick.extra_code = plat::kClockTick;
    EXPECT_TRUE(q.push_coalesced(tick));
    EXPECT_FALSE(q.push_coalesced(tick));
    WindowEvent mouse;
    mouse.event_code = plat::kMouseEvent;
    mouse.origin = plat::kMouseEvent;
    EXPECT_TRUE(q.push_coalesced(mouse));
    EXPECT_FALSE(q.push_coalesced(mouse));
    WindowEvent key;
    key.event_code = 1;
    key.origin = 258;
    q.push(key);
    q.push(key);
    EXPECT_EQ(q.size(), 4u);
    q.pop();
    EXPECT_TRUE(q.push_coalesced(tick)); // the earlier tick was taken
}

TEST(EventQueue, MouseMovesKeepTheirOrderWithClicksAndTheLatestPosition) {
    auto mouse = [](int message, std::int32_t lparam, std::uint32_t buttons) {
        WindowEvent e;
        e.event_code = plat::kMouseEvent;
        e.origin = plat::kMouseEvent;
        e.mouse_message = message;
        e.mouse_lparam = lparam;
        e.mouse_wparam = buttons;
        return e;
    };
    EventQueue q;
    EXPECT_TRUE(q.push_coalesced(mouse(0x200, 1, 0)));
    EXPECT_FALSE(q.push_coalesced(mouse(0x200, 2, 0))); // merged: the waiting move moves on
    q.push(mouse(0x201, 3, 1));                         // left button down
    EXPECT_TRUE(q.push_coalesced(mouse(0x200, 4, 1)));  // a drag after the press is not merged away
    EXPECT_FALSE(q.push_coalesced(mouse(0x200, 5, 1)));
    std::vector<std::pair<int, int>> got;
    while (!q.empty()) {
        auto e = q.pop();
        got.push_back({e->mouse_message, e->mouse_lparam});
    }
    EXPECT_EQ(got, (std::vector<std::pair<int, int>>{{0x200, 2}, {0x201, 3}, {0x200, 5}}));
}

TEST(EventQueue, WaitWithTimeoutReturnsEmpty) {
    EventQueue q;
    EXPECT_FALSE(q.pop(std::chrono::milliseconds(20)));
}

TEST(EventQueue, EndedInputThrowsOnlyWhenNothingIsWaiting) {
    EventQueue q;
    WindowEvent key;
    key.origin = 258;
    q.push(key);
    q.end_input("Skript zu Ende");
    EXPECT_TRUE(q.pop());
    EXPECT_THROW(q.pop(), plat::ScriptExhausted);
}

TEST(EventQueue, IdleWaitSeesTheWaitingWorkerAndItsEnd) {
    EventQueue q;
    std::thread worker([&] {
        auto e = q.pop(); // waits: the window thread sees it idle, then pushes
        EXPECT_EQ(e->key_code1, 7);
        q.worker_finished();
    });
    EXPECT_TRUE(q.wait_until_idle());
    WindowEvent e;
    e.key_code1 = 7;
    e.origin = 258;
    q.push(e);
    EXPECT_FALSE(q.wait_until_idle()); // returns once the worker has finished
    worker.join();
}

} // namespace
