/*
 * Implements the tape devices' operations on one shared PaperTape and head. Every change to the
 * frames, the head or the teletype unit's ON state ends in Changed(), which calls the listener so
 * a panel follows. The reader and punch also set their flags in g_machine. Scroll messages are
 * only remembered until SB_ENDSCROLL moves the head. NewTape and CutSave run the caller's save
 * first, and change the tape only when that save succeeded or was not asked for.
 */
#include "devices/TapeDevice.h"

#include <algorithm>
#include <cstring>

#include "machine/MachineState.h"

TapeDevice::TapeDevice()
{
    MakeBlank();
}

void TapeDevice::MakeBlank()
{
    std::memset(m_tape.abFrames, 0, sizeof m_tape.abFrames);
    m_tape.nStart = 0;
    m_tape.nLength = kTapeFrames;
    m_nHead = 0;
}

void TapeDevice::SetHead(int frame)
{
    // The upper bound is max(First, Last) because an empty tape has LastFrame one below
    // FirstFrame. With nStart 0 and nLength 0, Last is -1 and the head stays on 0, where
    // std::clamp with hi below lo would be undefined.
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

bool TapeDevice::TurnWheel(int zDelta)
{
    const int old = m_nHead;
    // Division truncates toward zero: a part of a notch moves nothing.
    const int pos = std::clamp(old + zDelta / -120, FirstFrame(),
                               std::max(FirstFrame(), LastFrame()));
    if (pos == old)
        return false;
    m_nHead = pos;
    Changed();
    return true;
}

void TapeDevice::NoteScroll(int nSBCode, int nBarPos)
{
    if (nSBCode == SB_ENDSCROLL) {
        EndScroll(nBarPos);
        return;
    }
    m_nLastScrollCode = nSBCode;
    m_nLastScrollPos = nBarPos;
}

void TapeDevice::EndScroll(int nBarPos)
{
    int pos = nBarPos;
    // A bar that has not moved by itself gets the step from the panel.
    if (pos == m_nLastScrollPos) {
        if (m_nLastScrollCode == SB_LINEDOWN || m_nLastScrollCode == SB_PAGEDOWN)
            ++pos;
        else if (m_nLastScrollCode == SB_LINEUP || m_nLastScrollCode == SB_PAGEUP)
            --pos;
    }
    SetHead(pos);
}

bool TapeDevice::NewTape(TapeSaveAnswer answer, const SaveTapeFileFn& saveTapeFile)
{
    if (answer == TapeSaveAnswer::CANCEL)
        return false;
    if (answer == TapeSaveAnswer::YES &&
        !(saveTapeFile && saveTapeFile(m_tape.nStart, kTapeFrames - m_tape.nStart)))
        return false;
    MakeBlank();
    Changed();
    return true;
}

bool TapeDevice::CutSave(TapeSaveAnswer answer, const SaveTapeFileFn& saveTapeFile,
                         const std::function<void()>& setNewTape)
{
    const int h = m_nHead;
    if (answer == TapeSaveAnswer::CANCEL)
        return false;
    if (answer == TapeSaveAnswer::YES &&
        !(saveTapeFile && saveTapeFile(m_tape.nStart, h - m_tape.nStart)))
        return false;
    if (h < kLastTapeFrame) {
        // The frame under the head leaves the tape with those before it;
        // their bytes stay but are off the tape.
        m_tape.nStart = h + 1;
        // With h 99: nStart becomes 100 and nLength 65436, so LastFrame stays 65535.
        m_tape.nLength = kLastTapeFrame - h;
        m_nHead = m_tape.nStart;
    } else {
        if (setNewTape)
            setNewTape();
        MakeBlank();
    }
    Changed();
    return true;
}

std::string TapeDevice::SaveTapeFile(const std::string& strPath, int nFirst, int nCount) const
{
    return TapeFile::WriteRun(strPath, m_tape, nFirst, nCount);
}

TapeReader::TapeReader()
{
    for (int i = 0; i < kTapeFrames; ++i)
        m_tape.abFrames[i] = static_cast<BYTE>(i);
}

BYTE TapeReader::ReadFrame()
{
    // Both flags are cleared first so that each read reports only its own end.
    g_machine.bPtrEndOfTape = 0;
    g_machine.bPtrStatus2 = 0;
    if (m_tape.nLength <= 0) {
        // Nothing to read: the head stays and the end is reported at once.
        g_machine.bPtrEndOfTape = 1;
        return 0;
    }
    const BYTE frame = m_tape.abFrames[m_nHead];
    // On the last frame the head stays; the frame is still returned, with the end flagged.
    if (m_nHead + 1 > LastFrame()) {
        g_machine.bPtrEndOfTape = 1;
        return frame;
    }
    ++m_nHead;
    Changed();
    return frame;
}

TapeFile::ReadResult TapeReader::OpenTape(const std::string& strPath)
{
    TapeFile::ReadResult result = TapeFile::Read(strPath);
    if (result.status == TapeFile::ReadResult::OK)
        MountTape(result.frames.data(), static_cast<int>(result.frames.size()));
    return result;
}

void TapeReader::MountTape(const BYTE* pFrames, int nCount)
{
    // A negative count mounts an empty tape; a count over 65536 is cut to the frames there are.
    nCount = std::clamp(nCount, 0, kTapeFrames);
    if (nCount > 0)
        std::memcpy(m_tape.abFrames, pFrames, static_cast<std::size_t>(nCount));
    m_tape.nStart = 0;
    m_tape.nLength = nCount;
    m_nHead = 0;
    Changed();
}

void TapePunch::PunchFrame()
{
    // The full flag is set when punching on frame 65535, which the head then never leaves.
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

void TeletypeTape::RubOut()
{
    m_tape.abFrames[m_nHead] = 0xFF;
    Changed();
}

void TeletypeTape::SetOn(BOOL bOn)
{
    m_bOn = bOn;
    Changed();
}
