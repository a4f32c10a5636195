#pragma once
// The run loop's pass, written once for the view, the tests and the
// benchmarks. The host type is a template parameter so that the per-pass
// dispatch and repaint can be inlined, and the executor's common path is
// compiled into the pass; the executor still sees the host only as a
// MachineHost.
//
// Host needs, besides MachineHost:
//   void DispatchOnePending();       // at most one pending event, never waiting
//                                    // (or bool: true when it dispatched one)
//   void RepaintAfterInstruction();  // the lamps, switches and buttons
#include <type_traits>

#include "machine/ExecutorInline.h"

// Runs while g_machine.RUN is set; returns at once when it is clear.
//
// PC is kept in a local across the executor and written back before the
// host dispatches events or repaints, and read again after, so a PC set from
// the panel is the next one fetched.
//
// A host whose DispatchOnePending returns bool says whether it dispatched
// anything. While it dispatches nothing, and the machine was found quiet
// (QuietMachine) and the instruction kept it so, nothing outside the
// executor has touched the machine and the next pass need not look again.
// A host returning void is taken to touch it on every pass. The repaint
// only draws and never changes the machine.
template <class Host>
void RunMachineLoop(Host& host)
{
    MachineState& m = g_machine;
    WORD pc = m.PC;
    bool quiet = false;
    while (m.RUN) {
        if (pc >= kMemoryWords) {
            pc = 0;
            m.ADE = 1;
        }
        if (!quiet)
            quiet = QuietMachine(m);
        int r;
        if (quiet) [[likely]] {
            r = DispatchInstruction<false>(m, m.awMemory[pc], pc, host, quiet);
        } else {
            m.PC = pc;
            r = ExecuteInstructionByCycles(m.awMemory[pc], host);
            pc = m.PC;
        }
        if (r == EXEC_NEXT)
            pc = static_cast<WORD>(pc + 1);
        else if (r != EXEC_JUMPED)
            m.RUN = 0;
        m.PC = pc;
        if constexpr (std::is_same_v<decltype(host.DispatchOnePending()), bool>) {
            if (host.DispatchOnePending())
                quiet = false;
        } else {
            host.DispatchOnePending();
            quiet = false;
        }
        if (m.ICSP | m.SFSP)   // instruction or cycle stop latched
            m.RUN = 0;
        host.RepaintAfterInstruction();
        pc = m.PC;
    }
}

// A key typed on the console reaches the machine: it replaces any character
// the program has not taken yet and raises the teletype input ready flag.
inline void ReceiveTypedKey(BYTE ch)
{
    g_machine.byIoReady |= 1u << (IO_TTY_IN - 1);
    g_machine.byTtyInBuffer = ch;
}
