// The executor's entries: ExecuteInstruction, which chooses between the fast
// and the stepped path as the run loop does, and the stepped path itself.
//
// Continuing after a cycle stop. The record m.stopped holds what the stopped
// instruction still has to do; a call that finds nMajorState at the state
// the stop left finishes it from the record and ignores the word it is given
// (the word at PC, which after B, JMS or a taken skip is not the stopped
// one). While the machine stands at a stop, the panel may change PC, memory
// and the switch register; the rules are:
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

namespace {

// Finishes the instruction that a cycle stop left (see above).
int ContinueStopped(MachineState& m)
{
    const StoppedInstruction s = m.stopped;
    m.stopped.nState = 0;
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
        m.stopped.nState = 0;
        m.nMajorState = MS_FET;
        if (m.SFSP)
            return EXEC_STOP;
    } else if (st != MS_FET && st != MS_DSC) {
        if (m.stopped.nState != 0 && st == m.stopped.nState)
            return ContinueStopped(m);
        m.stopped.nState = 0;
        m.nMajorState = MS_FET;
    }
    bool quiet = false;
    return DispatchInstruction<true>(m, word, m.PC, host, quiet);
}

int ExecuteInstruction(WORD word, MachineHost& host)
{
    MachineState& m = g_machine;
    bool quiet = true;
    if (QuietMachine(m)) [[likely]]
        return DispatchInstruction<false>(m, word, m.PC, host, quiet);
    return ExecuteInstructionByCycles(word, host);
}

WORD EffectiveAddress(WORD word, WORD pc)
{
    return static_cast<WORD>(FormEffectiveAddress(g_machine, word, pc));
}
