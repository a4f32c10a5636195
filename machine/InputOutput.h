#pragma once
// The input/output group: the four devices' functions, their delays counted
// in executed instructions, and the teletype read that waits for a key while
// the teletype tape unit is off. The devices themselves are the host's.
#include "machine/MachineHost.h"
#include "machine/MachineState.h"

// Instructions from the start of a device operation to its ready flag.
constexpr int kPtrDelay = 10;
constexpr int kHtpDelay = 45;
constexpr int kTtyInDelay = 50;
constexpr int kTtyOutDelay = 50;

// An input/output instruction in a new call, with its major-state steps
// taken one by one (CycleSteps.h): EXEC_NEXT, or EXEC_STOP at its cycle stop.
// Works on m.PC. The end-of-instruction steps are the caller's.
int ExecuteInputOutput(MachineState& m, WORD word, MachineHost& host);
