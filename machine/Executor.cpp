// The instruction executor: decode, dispatch to the operation groups, the
// major-state steps with the cycle stop and its continuation, and the
// end-of-instruction steps.
//
// Continuing after a cycle stop. The record g_stopped (CycleSteps.h) holds
// what the stopped instruction still has to do; a call that finds
// nMajorState at the state the stop left finishes it from the record and
// ignores the word it is given (the word at PC, which after B, JMS or a taken
// skip is not the stopped one). While the machine stands at a stop, the panel
// may change PC, memory and the switch register; the rules are:
//   - PC as the panel left it is where the machine goes on. The remaining
//     steps never restore PC: a JMS finished after the indirect stop stores
//     the current PC, an operate skip adds 1 to the current PC, and the
//     interrupt entry saves the current PC (plus 1 unless B or JMS).
//   - After the indirect stop the execute cycle works on the effective
//     address formed before the stop, reloading MA with it and MB with the
//     word now in memory there, so a word deposited meanwhile is the operand
//     (STA stores nothing more; its MB is AC again). The pointer word is not
//     read again. Left alone, this gives the registers of a run without stops.
//   - The switch register is read by its operate word before the stop, so a
//     change meanwhile is not seen by that word.
//   - GRES sets MS_RESET: the next call begins a new instruction at PC and
//     drops the record; the stopped instruction is never finished.
// A mid-instruction state with no record behind it (written from outside,
// never by the panel) is taken as FET: a new instruction begins.
#include "machine/Executor.h"

#include "machine/ExecutorInline.h"

StoppedInstruction g_stopped;

void ForgetStoppedInstruction()
{
    g_stopped = StoppedInstruction{};
}

WORD EffectiveAddress(WORD word, WORD pc)
{
    return static_cast<WORD>(FormEffectiveAddress(g_machine, word, pc));
}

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
    if (m.bImPending)
        m.IM = 1;
    m.bImPending = ion ? 1 : 0;
    return result;
}

int MemoryOperationOf(MachineState& m, unsigned op, unsigned ea)
{
    switch (op) {
    case OP_LDA: return MemoryOperation<OP_LDA>(m, ea, m.PC);
    case OP_ADD: return MemoryOperation<OP_ADD>(m, ea, m.PC);
    case OP_SUB: return MemoryOperation<OP_SUB>(m, ea, m.PC);
    case OP_AND: return MemoryOperation<OP_AND>(m, ea, m.PC);
    case OP_XOR: return MemoryOperation<OP_XOR>(m, ea, m.PC);
    case OP_OR: return MemoryOperation<OP_OR>(m, ea, m.PC);
    case OP_STA: return MemoryOperation<OP_STA>(m, ea, m.PC);
    case OP_B: return MemoryOperation<OP_B>(m, ea, m.PC);
    case OP_JMS: return MemoryOperation<OP_JMS>(m, ea, m.PC);
    case OP_ISZ: return MemoryOperation<OP_ISZ>(m, ea, m.PC);
    case OP_LSR: return MemoryOperation<OP_LSR>(m, ea, m.PC);
    case OP_LSL: return MemoryOperation<OP_LSL>(m, ea, m.PC);
    case OP_ASR: return MemoryOperation<OP_ASR>(m, ea, m.PC);
    case OP_ASL: return MemoryOperation<OP_ASL>(m, ea, m.PC);
    }
    return EXEC_NEXT;
}

namespace {

// Finishes the instruction that a cycle stop left (see above).
int ContinueStopped(MachineState& m)
{
    const StoppedInstruction s = g_stopped;
    g_stopped.nState = 0;
    switch (s.nState) {
    case MS_IND: {
        const unsigned op = s.wWord >> 11;
        m.MA = s.wEA;
        m.MB = op == OP_STA ? m.AC : m.awMemory[s.wEA];
        const int result = MemoryExecuteStep<true>(m, s.wWord, s.wEA, MemoryOperationOf(m, op, s.wEA));
        if (result == EXEC_STOP)
            return EXEC_STOP;
        return FinishInstruction(m, result, false, m.PC);
    }
    case MS_EX1:
        m.nMajorState = MS_FET;
        return FinishInstruction(m, s.nResult, false, m.PC);
    default:   // MS_EX2, MS_MAN
        if (s.bSkip)
            m.PC = static_cast<WORD>(m.PC + 1);
        m.nMajorState = MS_FET;
        return FinishInstruction(m, s.nResult, s.bIon, m.PC);
    }
}

}  // namespace

int ExecuteInstructionByCycles(WORD word, MachineHost& host)
{
    MachineState& m = g_machine;
    const int st = m.nMajorState;
    if (st == MS_RESET) {
        // The start step; nothing of the word is decoded before its stop.
        g_stopped.nState = 0;
        m.nMajorState = MS_FET;
        if (m.SFSP)
            return EXEC_STOP;
    } else if (st != MS_FET && st != MS_DSC) {
        if (g_stopped.nState != 0 && st == g_stopped.nState)
            return ContinueStopped(m);
        g_stopped.nState = 0;
        m.nMajorState = MS_FET;
    }
    bool quiet = false;
    return DispatchInstruction<true>(m, word, m.PC, host, quiet);
}

int ExecuteInstruction(WORD word, MachineHost& host)
{
    return ExecuteInstructionInline(word, g_machine.PC, host);
}
