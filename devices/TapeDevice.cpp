#include "devices/TapeDevice.h"

#include <algorithm>
#include <cstring>

#include "machine/MachineState.h"

TapeDevice::TapeDevice()
{
    std::memset(m_tape.abFrames, 0, sizeof m_tape.abFrames);
    m_tape.nStart = 0;
    m_tape.nLength = kTapeFrames;
}

void TapeDevice::SetHead(int frame)
{
    m_nHead = std::clamp(frame, FirstFrame(), std::max(FirstFrame(), LastFrame()));
    Changed();
}

void TapeDevice::Changed()
{
    if (m_onChanged)
        m_onChanged();
}

void TapeDevice::PunchAtHead(BYTE holes)
{
    m_tape.abFrames[m_nHead] |= holes;
    if (m_nHead + 1 <= LastFrame())
        ++m_nHead;
    Changed();
}

TapeReader::TapeReader()
{
    for (int i = 0; i < kTapeFrames; ++i)
        m_tape.abFrames[i] = static_cast<BYTE>(i);
}

BYTE TapeReader::ReadFrame()
{
    g_machine.bPtrEndOfTape = 0;
    g_machine.bPtrStatus2 = 0;
    const BYTE frame = m_tape.abFrames[m_nHead];
    if (m_nHead + 1 > LastFrame()) {
        g_machine.bPtrEndOfTape = 1;
        return frame;
    }
    ++m_nHead;
    Changed();
    return frame;
}

void TapePunch::PunchFrame()
{
    g_machine.bHtpTapeFull = m_nHead == kLastTapeFrame ? 1 : 0;
    PunchAtHead(g_machine.byHtpBuffer);
}

BOOL TeletypeTape::ReadFrame(BYTE* frame)
{
    *frame = 0;
    if (!m_bOn)
        return FALSE;
    *frame = m_tape.abFrames[m_nHead];
    if (m_nHead + 1 <= LastFrame()) {
        ++m_nHead;
        Changed();
    }
    return TRUE;
}
