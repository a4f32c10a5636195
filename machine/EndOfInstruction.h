#pragma once
// The steps at the end of every instruction that no cycle stop ends, in
// their order: the device delays (cleared while SFSP is set, else counted
// down), the ready flags of started devices whose delay has run out, the
// interrupt entry, and the delayed ION. The bottom of the executor: it calls
// nothing but the machine record.
#include "machine/MachineState.h"

// The steps in full. Works on m.PC; returns the result, EXEC_JUMPED after an
// interrupt entry.
int EndOfInstruction(MachineState& m, int result, bool ion);

// The same, with the common case inline: no delay running, SFSP clear, no
// interrupt enabled or pending. Then the steps come down to raising the flags
// of started devices and noting ION. `pc` is PC: m.PC itself, or the run
// loop's copy of it, stored before the full steps and reloaded after them.
[[gnu::always_inline]] inline int FinishInstruction(MachineState& m, int result, bool ion, WORD& pc)
{
    if ((m.nPtrDelay | m.nHtpDelay | m.nTtyInDelay | m.nTtyOutDelay | m.SFSP | m.IM | m.bImPending) != 0)
        [[unlikely]] {
        m.PC = pc;
        result = EndOfInstruction(m, result, ion);
        pc = m.PC;
        return result;
    }
    const BYTE started = m.byIoBusy & 0x0F;
    if (started & ~m.byIoReady) [[unlikely]]   // stored only when it changes
        m.byIoReady |= started;
    if (ion)
        m.bImPending = 1;
    return result;
}
