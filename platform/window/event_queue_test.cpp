#include "platform/window/event_queue.h"

#include <gtest/gtest.h>

#include <thread>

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
