// The pump between instructions: due once its interval has passed and not
// before, whatever the speed of its callers; dispatching pending events;
// holding while a menu is open; and a wait that sleeps until an event comes.
// The pump reads a clock the tests move by hand, so no figure here depends
// on how the machine running the tests is scheduled.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QTimer>

#include "platform/MessagePump.h"

namespace {

using Clock = MessagePump::Clock;
using std::chrono::microseconds;
using std::chrono::nanoseconds;

Clock::time_point g_tNow{};
Clock::time_point FakeNow() { return g_tNow; }

// A pump on the hand-moved clock, started at its time zero.
struct PumpOnFakeClock : ::testing::Test {
    void SetUp() override
    {
        g_tNow = Clock::time_point{};
        pump.Begin();
    }
    // Calls as the run loop would, each call taking `step`: as many as the
    // pump asks for, then a look at the clock, until it is due; returns the
    // time since the last dispatch (or the start).
    nanoseconds RunUntilDue(nanoseconds step)
    {
        const Clock::time_point from = g_tNow;
        for (int looks = 0; looks < (1 << 24); ++looks) {
            const int calls = pump.CallsPerCheck();
            g_tNow += step * calls;
            if (pump.CheckClock(calls))
                return g_tNow - from;
        }
        ADD_FAILURE() << "never due";
        return nanoseconds::max();
    }
    MessagePump pump{&FakeNow};
};

using MessagePumpTiming = PumpOnFakeClock;

TEST_F(MessagePumpTiming, DueOnceItsIntervalHasPassedAndNotBefore)
{
    // Callers from a fast core to one slowed down by its instructions. Never
    // before the interval; and once the first interval has shown the pump
    // their speed, it looks at the clock often enough that the window waits
    // hardly longer than the interval.
    const nanoseconds steps[] = {nanoseconds(2), nanoseconds(50), microseconds(1), microseconds(30),
                                 microseconds(100)};
    for (nanoseconds step : steps) {
        SetUp();
        for (int round = 0; round < 4; ++round) {
            const nanoseconds waited = RunUntilDue(step);
            EXPECT_GE(waited, MessagePump::kDispatchInterval) << step.count() << " ns per call, round " << round;
            if (round > 0) {
                EXPECT_LE(waited, MessagePump::kDispatchInterval + microseconds(200) + step)
                    << step.count() << " ns per call, round " << round;
            }
            pump.Dispatch();
        }
    }
}

TEST_F(MessagePumpTiming, NudgeAsksForALookAtTheClockAfterThisCall)
{
    g_tNow += MessagePump::kDispatchInterval + microseconds(1);
    EXPECT_GT(pump.CallsPerCheck(), 1);   // left alone, the caller would go on counting
    EXPECT_FALSE(pump.Nudged());
    pump.Nudge();
    EXPECT_TRUE(pump.Nudged());
    EXPECT_TRUE(pump.CheckClock(1));
    EXPECT_FALSE(pump.Nudged());   // until the next transfer
}

TEST_F(MessagePumpTiming, DispatchRunsPendingEventsAndKeepsTheGaps)
{
    bool fired = false;
    QTimer::singleShot(0, [&] { fired = true; });
    RunUntilDue(microseconds(1));
    g_tNow += microseconds(4000);   // a slow instruction: 5 ms and more since the start
    EXPECT_FALSE(fired);
    pump.Dispatch();
    EXPECT_TRUE(fired);
    EXPECT_EQ(pump.Dispatches(), 1);
    EXPECT_GE(pump.LongestGapNs(), nanoseconds(microseconds(6000)).count());
    EXPECT_EQ(pump.GapHistogram()[6], 1);
}

// A menu opened by a dispatched event holds the caller until it closes, as
// a dialog would; the events that come meanwhile are still served.
TEST(MessagePumpHold, DispatchReturnsOnlyWhenTheMenuHasClosed)
{
    MessagePump pump;
    pump.Begin();
    QMenu menu;
    menu.addAction(QStringLiteral("Item"));
    int ticksWhileOpen = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        if (menu.isVisible() && ++ticksWhileOpen == 3)
            menu.close();
    });
    QTimer::singleShot(0, [&] {
        menu.popup(QPoint(10, 10));
        ticker.start(5);
    });
    QElapsedTimer guard;   // only bounds a faulty build, never asserted on
    guard.start();
    while (ticksWhileOpen == 0 && guard.elapsed() < 5000)
        pump.Dispatch();
    EXPECT_EQ(ticksWhileOpen, 3);
    EXPECT_FALSE(menu.isVisible());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST(MessagePumpWait, ReturnsWithTheNextEvent)
{
    MessagePump pump;
    pump.Begin();
    bool fired = false;
    QTimer::singleShot(30, [&] { fired = true; });
    QElapsedTimer t;
    t.start();
    while (!fired && t.elapsed() < 5000)
        pump.WaitForEvents();
    EXPECT_TRUE(fired);
}

// A wait serves the window as a dispatch does: the next interval counts
// from its end, so a program handed a key in a wait runs a whole interval
// before the next dispatch.
TEST_F(MessagePumpTiming, IntervalCountsFromTheEndOfAWait)
{
    QTimer::singleShot(0, [] {});   // something for the wait to take
    g_tNow += microseconds(5000);
    pump.WaitForEvents();
    EXPECT_EQ(pump.Dispatches(), 1);
    EXPECT_GE(RunUntilDue(microseconds(1)), MessagePump::kDispatchInterval);
}

}  // namespace
