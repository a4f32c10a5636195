#pragma once
// The run loop's pass, written once for the view, the tests and the
// benchmarks. The host type is a template parameter so that its calls can
// be inlined, and the executor's common path is compiled into the pass; the
// executor still sees the host only as a MachineHost.
//
// Host needs, besides MachineHost, three calls:
//   int PassesBeforeTurn();
//     How many passes the loop runs before the host's next turn, at least
//     1. The loop counts them down in a local that never leaves a register:
//     the loop stores nothing on every pass but the fields of g_machine laid
//     out against aliasing (MachineState.h). A count kept anywhere else would
//     share its low address bits with some word of memory, and a program
//     whose code or counters sat on that word would run far slower than the
//     same program one word away.
//   bool TurnWanted();
//     Asked after a pass that left the machine unquiet, as every pass that
//     reached a device does: true to have the turn at the end of this pass
//     rather than when the count runs out (the view, after a device
//     transfer, which is slow, looks at its clock at once).
//   bool TakeTurn(int passes);
//     The host's turn, `passes` passes after the last one (or after the
//     loop's start). It may draw the panel, dispatch every pending event,
//     hand the machine a typed key, or stop it, and returns true when any of
//     that may have changed the machine (the view's painters themselves
//     write abStateLamp and wDisplay). The view's turn comes every
//     PassesBeforeTurn passes (about 100 us of instructions) and after a
//     device transfer; it looks at its clock then and serves the window
//     only when the last dispatch is a couple of milliseconds old. The
//     tests' FakeHost and ModelHost take theirs after every pass.
// The loop draws nothing itself: a host that shows the machine does so on
// its turn and once more when the loop has returned.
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
//
// The loop starts on a 64-byte line, so that where its hot blocks fall in
// the processor's fetch windows is the compiler's doing alone. Left to the
// linker, the loop moved with any change to the code placed before it, even
// cold code of another file, and the view's run sped up or slowed down by a
// few percent with no change to the loop at all.
template <class Host>
[[gnu::aligned(64)]] void RunMachineLoop(Host& host)
{
    MachineState& m = g_machine;
    WORD pc = m.PC;
    bool quiet = false;
    int armed = host.PassesBeforeTurn();
    int left = armed;   // passes before the host's turn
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
        if (--left == 0 || (!quiet && host.TurnWanted())) {
            // Read back only when the host changed something: the next
            // fetch then need not wait for the store just made.
            if (host.TakeTurn(armed - left)) {
                quiet = false;
                pc = m.PC;
            }
            armed = left = host.PassesBeforeTurn();
        }
        if (m.ICSP | m.SFSP)   // instruction or cycle stop latched
            m.RUN = 0;
    }
}
