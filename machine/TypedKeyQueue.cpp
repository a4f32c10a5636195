/*
 * Holds keys typed during a run and hands them to g_machine through ReceiveTypedKey. Dispatched
 * hands over at most one per call, while the outermost RunEnded or BeforeReset flushes them all in
 * order.
 */
#include "machine/TypedKeyQueue.h"

#include "machine/MachineState.h"

void TypedKeyQueue::Type(BYTE ch)
{
    if (!Running()) {
        ReceiveTypedKey(g_machine, ch);
        return;
    }
    if (m_keys.size() < kSize)
        m_keys.push_back(ch);
    else
        m_keys.back() = ch;
}

void TypedKeyQueue::RunStarted()
{
    ++m_nRunDepth;
    m_bWaitedForKey = false;
}

void TypedKeyQueue::RunEnded()
{
    if (--m_nRunDepth == 0)
        HandOverAll();
}

void TypedKeyQueue::Dispatched(bool inWait)
{
    if (inWait) {
        m_bWaitedForKey = true;
        HandOverOne();
    } else if (m_bWaitedForKey) {
        m_bWaitedForKey = false;
    } else {
        HandOverOne();
    }
}

void TypedKeyQueue::BeforeReset()
{
    HandOverAll();
}

void TypedKeyQueue::HandOverOne()
{
    if (m_keys.empty())
        return;
    // A key still unread gets one dispatch of grace, and the dispatch after that replaces it
    // regardless.
    if ((g_machine.byIoReady & DeviceBit(IO_TTY_IN)) && !m_bKeyHadGrace) {
        m_bKeyHadGrace = true;
        return;
    }
    m_bKeyHadGrace = false;
    ReceiveTypedKey(g_machine, m_keys.front());
    m_keys.pop_front();
}

void TypedKeyQueue::HandOverAll()
{
    for (BYTE ch : m_keys)
        ReceiveTypedKey(g_machine, ch);
    m_keys.clear();
    m_bKeyHadGrace = false;
}
