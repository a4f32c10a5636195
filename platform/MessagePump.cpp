#include "platform/MessagePump.h"

#include <QApplication>
#include <QEventLoop>
#include <algorithm>

namespace {
// The clock is read about every 100 us: the number of calls between two
// reads follows the speed of the calls just counted, so a slower stretch of
// instructions cannot stretch the time between dispatches for long. The slow
// ones that reach the devices nudge the pump besides.
constexpr std::int64_t kCheckEveryNs = 100000;
constexpr int kMaxCallsPerCheck = 4096;
}  // namespace

MessagePump::MessagePump(NowFunction now)
    : m_pfnNow(now), m_tLastCheck(now()), m_tLastDispatch(m_tLastCheck)
{
}

bool MessagePump::CheckClock(int calls)
{
    const Clock::time_point now = m_pfnNow();
    const std::int64_t sinceCheck =
        std::chrono::duration_cast<std::chrono::nanoseconds>(now - m_tLastCheck).count();
    m_tLastCheck = now;
    m_bNudged = false;
    // Slower calls shrink the count at once; faster ones let it grow at most
    // fourfold per look, so that one lucky quick sample cannot blow it up.
    std::int64_t wanted = sinceCheck > 0 ? calls * kCheckEveryNs / sinceCheck : kMaxCallsPerCheck;
    wanted = std::min<std::int64_t>(wanted, std::int64_t(m_nCallsPerCheck) * 4);
    m_nCallsPerCheck = static_cast<int>(std::clamp<std::int64_t>(wanted, 1, kMaxCallsPerCheck));
    return now - m_tLastDispatch >= kDispatchInterval;
}

void MessagePump::Dispatch()
{
    Serve(false);
}

void MessagePump::WaitForEvents()
{
    Serve(true);
}

void MessagePump::Serve(bool wait)
{
    const Clock::time_point start = m_pfnNow();
    const std::int64_t gap = std::chrono::duration_cast<std::chrono::nanoseconds>(start - m_tLastDispatch).count();
    m_nLongestGapNs = std::max(m_nLongestGapNs, gap);
    ++m_anGapsByMs[static_cast<std::size_t>(std::min<std::int64_t>(gap / 1000000, kGapBuckets - 1))];
    ++m_nDispatches;
    QCoreApplication::processEvents(wait ? QEventLoop::WaitForMoreEvents : QEventLoop::AllEvents);
    HoldWhileMenuOpen();
    // The next interval counts from the end of this dispatch: time spent
    // handling events is time the window was served.
    m_tLastDispatch = m_tLastCheck = m_pfnNow();
}

void MessagePump::Begin()
{
    m_tLastDispatch = m_tLastCheck = m_pfnNow();
    m_bNudged = false;
    m_nLongestGapNs = 0;
    m_nDispatches = 0;
    m_anGapsByMs.fill(0);
}

// A menu bar's menus and the edits' context menus are popups that run in
// the caller's event loop rather than in one of their own, so without this
// the machine would go on under an open menu.
void MessagePump::HoldWhileMenuOpen()
{
    while (QApplication::activePopupWidget())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}
