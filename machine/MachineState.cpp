/*
 * Defines g_machine and the three operations that act on the machine as a whole, each writing its
 * fields directly with no state of its own.
 */
#include "machine/MachineState.h"

#include <cstring>

MachineState g_machine;

void InitMachineState(MachineState& m)
{
    std::memset(&m, 0, sizeof m);
    m.bSound = 1;
    m.bRightKey = 1;
}

void GeneralReset(MachineState& m)
{
    m.RUN = m.CAR = m.IM = m.MPE = m.ADE = m.TRP = 0;
    m.byIoReady = 0;
    m.nMajorState = MS_RESET;
}

void ReceiveTypedKey(MachineState& m, BYTE ch)
{
    m.byIoReady |= DeviceBit(IO_TTY_IN);
    m.byTtyInBuffer = ch;
}
