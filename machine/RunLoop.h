#pragma once
// The run loop's pass, written once for the view, the tests and the
// benchmarks. The host type is a template parameter so that the per-pass
// dispatch and repaint can be inlined; the executor still sees it only as a
// MachineHost.
//
// Host needs, besides MachineHost:
//   void DispatchOnePending();       // at most one pending event, never waiting
//   void RepaintAfterInstruction();  // the lamps, switches and buttons
#include "machine/Executor.h"

// Runs while g_machine.RUN is set; returns at once when it is clear.
template <class Host>
void RunMachineLoop(Host& host)
{
    MachineState& m = g_machine;
    while (m.RUN) {
        if (m.PC >= kMemoryWords) {
            m.PC = 0;
            m.ADE = 1;
        }
        const int r = ExecuteInstruction(m.awMemory[m.PC], host);
        if (r == EXEC_NEXT)
            m.PC = static_cast<WORD>(m.PC + 1);
        else if (r != EXEC_JUMPED)
            m.RUN = 0;
        host.DispatchOnePending();
        if (m.ICSP)
            m.RUN = 0;
        if (m.SFSP)
            m.RUN = 0;
        host.RepaintAfterInstruction();
    }
}

// A key typed on the console reaches the machine: it replaces any character
// the program has not taken yet and raises the teletype input ready flag.
inline void ReceiveTypedKey(BYTE ch)
{
    g_machine.byIoReady |= 1u << (IO_TTY_IN - 1);
    g_machine.byTtyInBuffer = ch;
}
