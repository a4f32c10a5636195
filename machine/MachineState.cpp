#include "machine/MachineState.h"

#include <cstring>

#include "machine/Executor.h"

MachineState g_machine;

void InitMachineState(MachineState& m)
{
    std::memset(&m, 0, sizeof m);
    m.bSound = 1;
    m.bRightKey = 1;
    if (&m == &g_machine)
        ForgetStoppedInstruction();
}
