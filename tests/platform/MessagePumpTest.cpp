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
    // Each call takes 100 us or more: once the pump has seen their speed it
    // must come due within a few milliseconds of each dispatch.
    MessagePump pump;
    pump.Begin();
    QElapsedTimer t;
    t.start();
    while (!pump.Due() && t.elapsed() < 5000)
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    pump.Dispatch();
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer since;
        since.start();
        while (!pump.Due() && t.elapsed() < 5000)
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        pump.Dispatch();
        EXPECT_LT(since.elapsed(), 8) << i;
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
