#include "machine/MachineState.h"

#include <cstring>

MachineState g_machine;

void InitMachineState(MachineState& m)
{
    std::memset(&m, 0, sizeof m);
    m.bSound = 1;
    m.bRightKey = 1;
}
