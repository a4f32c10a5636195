/*
 * An interrupt entry saves the resume address in word 0 and sends PC to word 1, and ION takes
 * effect late.
 */
#include "machine/EndOfInstruction.h"

int EndOfInstruction(MachineState& m, int result, bool ion)
{
    if (m.SFSP) {
        m.nPtrDelay = m.nHtpDelay = m.nTtyInDelay = m.nTtyOutDelay = 0;
    } else {
        if (m.nPtrDelay > 0) --m.nPtrDelay;
        if (m.nHtpDelay > 0) --m.nHtpDelay;
        if (m.nTtyInDelay > 0) --m.nTtyInDelay;
        if (m.nTtyOutDelay > 0) --m.nTtyOutDelay;
    }
    const unsigned idle = (m.nPtrDelay == 0 ? 1u : 0u) | (m.nHtpDelay == 0 ? 2u : 0u)
                        | (m.nTtyInDelay == 0 ? 4u : 0u) | (m.nTtyOutDelay == 0 ? 8u : 0u);
    m.byIoReady |= m.byIoBusy & idle;

    if (m.IM && (m.TRP || m.ADE || m.MPE || m.byIoReady)) {
        m.IM = 0;
        m.TRP = m.ADE = m.MPE = 0;
        m.byIoReady = 0;
        // Where the interrupted program goes on: after this word, or where a
        // branch, jump or halt left PC.
        m.awMemory[0] = result == EXEC_NEXT ? static_cast<WORD>(m.PC + 1) : m.PC;
        m.PC = 1;
        m.nMajorState = MS_DSC;
        result = EXEC_JUMPED;
    }
    // IM comes on only after this instruction's interrupt test, from the ION noted one instruction
    // earlier, so the earliest entry is at the end of the second instruction after ION.
    if (m.bImPending)
        m.IM = 1;
    m.bImPending = ion ? 1 : 0;
    return result;
}
