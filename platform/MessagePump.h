#pragma once
// Keeps the window alive while the machine runs in the window's own thread.
// The run loop counts its instructions itself and asks the pump only every
// CallsPerCheck() of them, which is about every 100 us; then the pump looks
// at the clock, and when the last dispatch is about 2 ms old, says so, and
// the caller dispatches every pending event. So a STOP click acts within a
// few milliseconds while the machine loses almost nothing to the window.
// The count lives in the caller's loop, never here: a count stored on every
// instruction in this object would slow any program whose words share that
// store's low address bits.
//
// A menu, a submenu, a context menu or a drop-down list opened by a
// dispatched event holds the machine as a dialog does: the dispatch returns
// only when it has closed, and waits for events meanwhile.
#include <array>
#include <chrono>
#include <cstdint>

class MessagePump {
public:
    using Clock = std::chrono::steady_clock;
    // Where the pump reads the time; tests hand it a clock they move by hand.
    using NowFunction = Clock::time_point (*)();

    // Time between two dispatches while the machine runs.
    static constexpr std::chrono::nanoseconds kDispatchInterval = std::chrono::milliseconds(2);

    explicit MessagePump(NowFunction now = &Clock::now);

    // How many calls (instructions) the caller makes before it next calls
    // CheckClock(); follows the caller's speed.
    int CallsPerCheck() const { return m_nCallsPerCheck; }
    // `calls` calls after the last look (or Begin()): looks at the clock.
    // True when it is time to Dispatch().
    bool CheckClock(int calls);
    // The caller just did something slow (a device transfer): it should call
    // CheckClock() after this call, whatever its count says.
    void Nudge() { m_bNudged = true; }
    bool Nudged() const { return m_bNudged; }
    // Dispatches every pending event, never waiting for one, then holds
    // while a menu is open.
    void Dispatch();
    // One pass of a wait for input: dispatches what is pending, or waits
    // for the next event and dispatches it; then holds while a menu is open.
    // Never spins. The next interval counts from here, as from a
    // Dispatch().
    void WaitForEvents();
    // Starts the timing afresh; the run loop calls it when it starts.
    void Begin();

    // Since Begin(): the longest time without a dispatch, the number of
    // dispatches, and how many of the times between them fell into each
    // whole millisecond (the last bucket takes all longer ones). For the
    // benchmark; kept only at dispatches, so it costs the run loop nothing.
    // Time held for a menu counts as dispatching, not as a gap.
    static constexpr int kGapBuckets = 33;
    std::int64_t LongestGapNs() const { return m_nLongestGapNs; }
    std::int64_t Dispatches() const { return m_nDispatches; }
    const std::array<std::int64_t, kGapBuckets>& GapHistogram() const { return m_anGapsByMs; }

private:
    void Serve(bool wait);
    static void HoldWhileMenuOpen();

    NowFunction m_pfnNow;
    int m_nCallsPerCheck = 256;  // follows the caller's speed
    bool m_bNudged = false;
    Clock::time_point m_tLastCheck;
    Clock::time_point m_tLastDispatch;
    std::int64_t m_nLongestGapNs = 0;
    std::int64_t m_nDispatches = 0;
    std::array<std::int64_t, kGapBuckets> m_anGapsByMs{};
};
