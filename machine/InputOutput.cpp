#include "machine/InputOutput.h"

#include "machine/CycleSteps.h"

namespace {

void Skip(MachineState& m, int device)
{
    if (m.byIoReady & DeviceBit(device))
        m.PC = static_cast<WORD>(m.PC + 1);
}

// The teletype read: a frame from the teletype tape unit when it is on;
// otherwise, while the machine runs, wait inside the instruction until a key
// raises the input flag or the machine is stopped. The host dispatches the
// events that end the wait, so every field may change across the wait.
void TeletypeRead(MachineState& m, MachineHost& host)
{
    BYTE frame = 0;
    if (host.TeletypeTapeReadFrame(&frame)) {
        m.byTtyInBuffer = frame;
        m.byIoBusy |= DeviceBit(IO_TTY_IN);
        m.nTtyInDelay = kTtyInDelay;
        return;
    }
    host.RepaintStatusLamps();   // the host's moment to show the waiting word
    while (m.RUN && !(m.byIoReady & DeviceBit(IO_TTY_IN)))
        host.WaitForMessage();
}

// One device function; false when the device has no such function.
bool DeviceFunction(MachineState& m, int device, unsigned function, MachineHost& host)
{
    switch (device) {
    case IO_PTR:
        switch (function) {
        case 1: Skip(m, IO_PTR); return true;
        case 2:
        case 4:
        case 6:
            if (function & 2) {
                m.AC |= m.byPtrBuffer;
                m.byIoReady &= ~DeviceBit(IO_PTR);
            }
            if (function & 4) {
                m.byIoReady &= ~DeviceBit(IO_PTR);
                m.byPtrBuffer = host.ReaderReadFrame();
                m.byIoBusy |= DeviceBit(IO_PTR);
                m.nPtrDelay = kPtrDelay;
            }
            return true;
        case 8:
            if (m.bPtrEndOfTape)
                m.AC |= 0x8000;
            if (m.bPtrStatus2)
                m.AC |= 0x4000;
            return true;
        }
        return false;
    case IO_HTP:
        switch (function) {
        case 1: Skip(m, IO_HTP); return true;
        case 2: m.byIoReady &= ~DeviceBit(IO_HTP); return true;
        case 4:
            m.byHtpBuffer = static_cast<BYTE>(m.AC);
            m.byIoReady &= ~DeviceBit(IO_HTP);
            host.PunchFrame();
            m.byIoBusy |= DeviceBit(IO_HTP);
            m.nHtpDelay = kHtpDelay;
            return true;
        case 8:
            if (m.bHtpTapeFull)
                m.AC |= 1;
            return true;
        }
        return false;
    case IO_TTY_IN:
        switch (function) {
        case 1: Skip(m, IO_TTY_IN); return true;
        case 2:
            m.byIoReady &= ~DeviceBit(IO_TTY_IN);
            TeletypeRead(m, host);
            return true;
        case 4:
        case 6:
            m.AC |= m.byTtyInBuffer;
            m.byIoReady &= ~DeviceBit(IO_TTY_IN);
            if (function == 6)
                TeletypeRead(m, host);
            return true;
        }
        return false;
    case IO_TTY_OUT:
        switch (function) {
        case 1: Skip(m, IO_TTY_OUT); return true;
        case 2:
            m.byIoReady &= ~DeviceBit(IO_TTY_OUT);
            m.byIoBusy &= ~DeviceBit(IO_TTY_OUT);
            m.nTtyOutDelay = 0;
            return true;
        case 6:
            m.byTtyOutBuffer = static_cast<BYTE>(m.AC);
            m.byIoReady &= ~DeviceBit(IO_TTY_OUT);
            // The console drops the character when full, and 0 prints nothing;
            // the delay runs either way.
            host.PrintCharacter(m.byTtyOutBuffer);
            m.byIoBusy |= DeviceBit(IO_TTY_OUT);
            m.nTtyOutDelay = kTtyOutDelay;
            return true;
        }
        return false;
    }
    return false;
}

}  // namespace

int ExecuteInputOutput(MachineState& m, WORD word, MachineHost& host)
{
    if (word & 0x10)
        m.AC = 0;   // for every device number, also one without functions
    const int device = (word >> 5) & 0x3F;
    const unsigned function = word & 0x0F;
    if (DeviceFunction(m, device, function, host)) {
        // The execute step is taken on the state found now: a GRES during a
        // teletype wait leaves MS_RESET standing.
        if (RegisterExecuteStep<true>(m, MS_EX2, word, false, EXEC_NEXT, false) == EXEC_STOP)
            return EXEC_STOP;
    }
    return EXEC_NEXT;
}
