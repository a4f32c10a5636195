#pragma once
// The only way from the machine core up to the world: the devices of the
// main frame, the console and the panel's lamps. The view implements it; the
// tests and benchmarks use small fakes. Only input/output instructions call
// through it, so the executor's common path makes no virtual call.
#include "machine/Types.h"

class MachineHost {
public:
    virtual ~MachineHost() = default;

    // The paper-tape reader: the frame under its head; the head moves on.
    // Keeps bPtrEndOfTape and bPtrStatus2 up to date.
    virtual BYTE ReaderReadFrame() = 0;
    // The high-speed punch: punches g_machine.byHtpBuffer at its head and
    // keeps bHtpTapeFull up to date.
    virtual void PunchFrame() = 0;
    // The teletype tape unit: nonzero while its ON box is checked, with the
    // frame under its head in *frame; zero with *frame = 0 otherwise.
    virtual BOOL TeletypeTapeReadFrame(BYTE* frame) = 0;
    // The teletype printer: appends one character to the console while the
    // console's text is below its limit; 0 appends nothing.
    virtual void PrintCharacter(BYTE ch) = 0;
    // The teletype read found no frame and is about to wait for a key (or,
    // the machine being stopped, to end without one): the moment for a host
    // that draws only when asked to show the waiting word on the panel's
    // second lamp row. The view draws the lamps at each pass of the wait
    // and when the run loop returns, so it does nothing here.
    virtual void RepaintStatusLamps() = 0;
    // One pass of the teletype-input wait: dispatch what is pending, waiting
    // for the next event rather than spinning.
    virtual void WaitForMessage() = 0;
};
