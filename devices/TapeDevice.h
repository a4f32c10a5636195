#pragma once
// What the reader, the punch and the teletype tape unit share: a tape and the
// head standing on one of its frames. The panels that show a device bind their
// scroll bar to the head; a listener hears of every change so the picture can
// be redrawn before the operation returns.
#include <functional>

#include "devices/PaperTape.h"

class TapeDevice {
public:
    TapeDevice();
    virtual ~TapeDevice() = default;
    TapeDevice(const TapeDevice&) = delete;
    TapeDevice& operator=(const TapeDevice&) = delete;

    PaperTape m_tape;

    int Head() const { return m_nHead; }
    // Moves the head, kept within the tape's frames.
    void SetHead(int frame);
    int FirstFrame() const { return m_tape.nStart; }
    int LastFrame() const { return m_tape.nStart + m_tape.nLength - 1; }

    // ORs the byte into the frame under the head, then moves the head one
    // frame on unless it stands on the tape's last frame.
    void PunchAtHead(BYTE holes);

    // Called after the tape or the head changed.
    std::function<void()> m_onChanged;

protected:
    void Changed();
    int m_nHead = 0;
};

// The paper-tape reader; starts with frame i holding i mod 256.
class TapeReader : public TapeDevice {
public:
    TapeReader();
    // The frame under the head; the head moves on unless it is on the last
    // frame, in which case bPtrEndOfTape is set. Clears bPtrStatus2.
    BYTE ReadFrame();
};

// The high-speed punch; starts blank.
class TapePunch : public TapeDevice {
public:
    // Punches g_machine.byHtpBuffer at the head and keeps bHtpTapeFull.
    void PunchFrame();
};

// The teletype's own tape unit; starts blank with its ON box clear.
class TeletypeTape : public TapeDevice {
public:
    // While ON: the frame under the head (the head moves on) and TRUE.
    // While off: *frame = 0 and FALSE, tape and head untouched.
    BOOL ReadFrame(BYTE* frame);
    BOOL m_bOn = FALSE;
};
