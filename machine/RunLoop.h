#pragma once
// The run loop's pass, written once for the view, the tests and the
// benchmarks. The host type is a template parameter so that its per-pass
// call can be inlined, and the executor's common path is compiled into the
// pass; the executor still sees the host only as a MachineHost.
//
// Host needs, besides MachineHost, one call after every instruction:
//   bool DispatchWhenDue();
// Most passes it does nothing and returns false. Now and then (the view:
// every couple of milliseconds) the host takes its turn: it may draw the
// panel, dispatch every pending event, hand the machine a typed key, or
// stop it, and returns true, since any of that may have changed the machine
// (the view's painters themselves write abStateLamp and wDisplay). A host
// whose DispatchWhenDue returns void is taken to change it on every pass.
// The loop draws nothing itself: a host that shows the machine does so on
// its turn and once more when the loop has returned.
#include <type_traits>

#include "machine/ExecutorInline.h"

// Runs while g_machine.RUN is set; returns at once when it is clear.
//
// PC is kept in a local across the executor and written back before the
// host takes its turn, and read again after, so a PC set from the panel is
// the next one fetched.
//
// While the host says it changed nothing, and the machine was found quiet
// (QuietMachine) and the instruction kept it so, nothing outside the
// executor has touched the machine and the next pass need not look again.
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
        if constexpr (std::is_same_v<decltype(host.DispatchWhenDue()), bool>) {
            // Read back only when the host had its turn: the next fetch
            // then need not wait for the store just made.
            if (host.DispatchWhenDue()) {
                quiet = false;
                pc = m.PC;
            }
        } else {
            host.DispatchWhenDue();
            quiet = false;
            pc = m.PC;
        }
        if (m.ICSP | m.SFSP)   // instruction or cycle stop latched
            m.RUN = 0;
    }
}

// A key typed on the console reaches the machine: it replaces any character
// the program has not taken yet and raises the teletype input ready flag.
inline void ReceiveTypedKey(BYTE ch)
{
    g_machine.byIoReady |= DeviceBit(IO_TTY_IN);
    g_machine.byTtyInBuffer = ch;
}
