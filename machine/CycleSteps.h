#pragma once
// The major-state steps that the operation groups take beside their
// operations: the indirect step, the two execute steps, and the cycle stop
// that notes in m.stopped what the stopped instruction still has to do.
//
// Each step comes in two builds, chosen per call: `Cycles` = true takes the
// step as it stands and may stop; `Cycles` = false is for a call that finds
// a quiet machine (QuietMachine, ExecutorInline.h). There the steps of one
// instruction always return to the state they began in and never stop, so
// they compile to nothing.
#include "machine/MachineState.h"

// Ends the call at a cycle stop in `state`, noting what remains.
inline int CycleStop(MachineState& m, int state, unsigned word, unsigned ea, bool skip, int result, bool ion)
{
    m.nMajorState = state;
    m.stopped.nState = state;
    m.stopped.wWord = static_cast<WORD>(word);
    m.stopped.wEA = static_cast<WORD>(ea);
    m.stopped.bSkip = skip;
    m.stopped.nResult = result;
    m.stopped.bIon = ion;
    return EXEC_STOP;
}

// Indirect step of the memory-reference group (Q set), after MA and MB are
// loaded; EXEC_STOP at its cycle stop, else 0.
template <bool Cycles>
[[gnu::always_inline]] inline int IndirectStep(MachineState& m, unsigned word, unsigned ea)
{
    if constexpr (Cycles) {
        if (m.nMajorState == MS_FET) {
            m.nMajorState = MS_IND;
            if (m.SFSP)
                return CycleStop(m, MS_IND, word, ea, false, EXEC_NEXT, false);
        }
    }
    return 0;
}

// Execute step of the memory-reference group after the operation: the
// result, or EXEC_STOP at its cycle stop.
template <bool Cycles>
[[gnu::always_inline]] inline int MemoryExecuteStep(MachineState& m, unsigned word, unsigned ea, int result)
{
    if constexpr (Cycles) {
        const int st = m.nMajorState;
        if (st == MS_FET || st == MS_IND) {
            if (m.SFSP)
                return CycleStop(m, MS_EX1, word, ea, false, result, false);
            m.nMajorState = MS_FET;
        } else if (st == MS_EX1) {
            m.nMajorState = MS_FET;
        }
    }
    return result;
}

// Execute step of the operate group (state MS_MAN for sub-operation 3, else
// MS_EX2) and of the input/output functions that act (MS_EX2). EXEC_STOP at
// its cycle stop, else 0 and the instruction goes on.
template <bool Cycles>
[[gnu::always_inline]] inline int RegisterExecuteStep(MachineState& m, int state, unsigned word, bool skip, int result,
                                                      bool ion)
{
    if constexpr (Cycles) {
        const int st = m.nMajorState;
        if (st == MS_FET) {
            if (m.SFSP)
                return CycleStop(m, state, word, 0, skip, result, ion);
        } else if (st == state) {
            m.nMajorState = MS_FET;
        }
    }
    return 0;
}
