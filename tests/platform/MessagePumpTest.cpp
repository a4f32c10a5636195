// The pump between instructions: cheap when nothing is due, dispatching
// pending events once its interval has passed, and a wait that sleeps until
// an event comes.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <thread>

#include "platform/MessagePump.h"

TEST(MessagePump, NotDueBeforeItsInterval)
{
    MessagePump pump;
    pump.Begin();
    int due = 0;
    for (int i = 0; i < 100; ++i)
        due += pump.Due();
    EXPECT_EQ(due, 0);
}

TEST(MessagePump, DispatchesPendingEventsOnceDue)
{
    QElapsedTimer t;   // started first: it must not see less time than the pump
    t.start();
    MessagePump pump;
    pump.Begin();
    bool fired = false;
    QTimer::singleShot(0, [&] { fired = true; });
    // Call it as the run loop would, until it is due; bounded by a clock.
    bool due = false;
    while (!due && t.elapsed() < 2000)
        due = pump.Due();
    ASSERT_TRUE(due);
    EXPECT_GE(t.nsecsElapsed(), std::chrono::nanoseconds(MessagePump::kDispatchInterval).count());
    EXPECT_FALSE(fired);
    pump.Dispatch();
    EXPECT_TRUE(fired);
    EXPECT_EQ(pump.Dispatches(), 1);
    EXPECT_GE(pump.LongestGapNs(), std::chrono::nanoseconds(MessagePump::kDispatchInterval).count());
}

TEST(MessagePump, SlowCallersStillDispatchInTime)
{
    // Each call takes 100 us or more. Once the pump has seen their speed it
    // must look at the clock nearly every call, so the calls between two
    // dispatches are about 2 ms worth, not a count meant for fast ones.
    // Counting calls rather than milliseconds keeps the test true however
    // the machine running it is scheduled.
    MessagePump pump;
    pump.Begin();
    auto slowCall = [] { std::this_thread::sleep_for(std::chrono::microseconds(100)); };
    QElapsedTimer t;
    t.start();
    while (!pump.Due() && t.elapsed() < 5000)
        slowCall();
    pump.Dispatch();
    for (int i = 0; i < 3; ++i) {
        int calls = 1;
        while (!pump.Due() && t.elapsed() < 5000) {
            slowCall();
            ++calls;
        }
        pump.Dispatch();
        EXPECT_LE(calls, 2 + 2000 / 100) << i;
    }
}

TEST(MessagePump, NudgeMakesTheNextCallLookAtTheClock)
{
    MessagePump pump;
    pump.Begin();
    std::this_thread::sleep_for(MessagePump::kDispatchInterval + std::chrono::milliseconds(1));
    EXPECT_FALSE(pump.Due());   // still counting down
    pump.Nudge();
    EXPECT_TRUE(pump.Due());
}

TEST(MessagePump, WaitReturnsWithTheNextEvent)
{
    bool fired = false;
    QTimer::singleShot(30, [&] { fired = true; });
    QElapsedTimer t;
    t.start();
    while (!fired && t.elapsed() < 5000)
        MessagePump::WaitForEvents();
    EXPECT_TRUE(fired);
}
