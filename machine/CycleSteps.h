#pragma once
// The steps that every instruction passes through besides its operation:
// the cycle stop with the record of what it leaves unfinished, the execute
// steps of the major states, and the end-of-instruction steps (device delays,
// ready flags, interrupt entry, delayed ION). Internal to the executor.
//
// The operation groups come in two builds, chosen per call: `Cycles` = true
// takes every step as it stands and may stop; `Cycles` = false is for a call
// that finds a quiet machine (QuietMachine below). There the major-state
// steps of one instruction always return to the state they began in and
// never stop, and the end-of-instruction steps come down to noting ION,
// because no operation but the input/output group (which always takes the
// full end steps) can start a delay, clear a ready flag or enable interrupts.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "machine/Executor.h"

// Between instructions (FET, or DSC after an interrupt) with SFSP clear, no
// interrupt enabled or pending, no delay running and every started device's
// ready flag up: the common case, decided with few loads.
inline bool QuietMachine(const MachineState& m)
{
    const int st = m.nMajorState;
    if (st != MS_FET && st != MS_DSC)
        return false;
    // The four delay counters lie side by side: two loads test them all.
    static_assert(offsetof(MachineState, nHtpDelay) == offsetof(MachineState, nPtrDelay) + 4
                  && offsetof(MachineState, nTtyInDelay) == offsetof(MachineState, nPtrDelay) + 8
                  && offsetof(MachineState, nTtyOutDelay) == offsetof(MachineState, nPtrDelay) + 12);
    std::uint64_t delays[2];
    std::memcpy(delays, reinterpret_cast<const unsigned char*>(&m) + offsetof(MachineState, nPtrDelay),
                sizeof delays);
    const unsigned waiting = m.byIoBusy & ~static_cast<unsigned>(m.byIoReady);
    const unsigned flags = static_cast<unsigned>(m.SFSP | m.IM | m.bImPending) | waiting;
    return (delays[0] | delays[1] | flags) == 0;
}

// What a cycle stop leaves behind. A stop keeps only nMajorState and PC in
// the machine, and B, JMS and a taken skip have already moved PC, so the word
// at PC says nothing about the stopped instruction. The executor notes here
// what the next call needs to finish it:
//   - MS_IND: the word and its effective address; the operation is still due.
//   - MS_EX1: the result (EXEC_JUMPED after B and JMS); only the end of the
//     instruction is due.
//   - MS_EX2 / MS_MAN: the operate skip decided before the stop, the result
//     (EXEC_HALT after a halt) and whether the word was ION.
// The next call continues only when it finds nMajorState equal to nState, so
// a GRES (MS_RESET) in between makes it begin a new instruction, and the
// record is dropped whenever a call does not continue it.
struct StoppedInstruction {
    int nState;   // the major state the stop left; 0 = nothing stopped
    WORD wWord;   // the stopped instruction word
    WORD wEA;     // its effective address (memory-reference group)
    BOOL bSkip;   // operate group: the skip, not yet taken
    int nResult;  // the result so far: EXEC_NEXT, EXEC_JUMPED or EXEC_HALT
    BOOL bIon;    // the stopped word was ION
};

extern StoppedInstruction g_stopped;

// Ends the call at a cycle stop in `state`, noting what remains.
inline int CycleStop(int state, unsigned word, unsigned ea, bool skip, int result, bool ion)
{
    g_machine.nMajorState = state;
    g_stopped.nState = state;
    g_stopped.wWord = static_cast<WORD>(word);
    g_stopped.wEA = static_cast<WORD>(ea);
    g_stopped.bSkip = skip;
    g_stopped.nResult = result;
    g_stopped.bIon = ion;
    return EXEC_STOP;
}

// The end-of-instruction steps in full, in their order: delay counters
// (cleared while SFSP is set, else counted down), ready flags of started
// devices whose counter is 0, interrupt entry, delayed ION. Returns the
// result, EXEC_JUMPED after an interrupt entry.
int EndOfInstruction(MachineState& m, int result, bool ion);

// The same, with the common case inline: no counter running, SFSP clear, no
// interrupt enabled or pending. Then the steps come down to raising the flags
// of started devices and noting ION. `pc` as for the operations.
inline int FinishInstruction(MachineState& m, int result, bool ion, WORD& pc)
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

// Indirect step of the memory-reference group (Q set), after MA and MB are
// loaded; EXEC_STOP at its cycle stop, else 0.
template <bool Cycles>
inline int IndirectStep(MachineState& m, unsigned word, unsigned ea)
{
    if constexpr (Cycles) {
        if (m.nMajorState == MS_FET) {
            m.nMajorState = MS_IND;
            if (m.SFSP)
                return CycleStop(MS_IND, word, ea, false, EXEC_NEXT, false);
        }
    }
    return 0;
}

// Execute step of the memory-reference group after the operation: the
// result, or EXEC_STOP at its cycle stop.
template <bool Cycles>
inline int MemoryExecuteStep(MachineState& m, unsigned word, unsigned ea, int result)
{
    if constexpr (Cycles) {
        const int st = m.nMajorState;
        if (st == MS_FET || st == MS_IND) {
            if (m.SFSP)
                return CycleStop(MS_EX1, word, ea, false, result, false);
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
inline int RegisterExecuteStep(MachineState& m, int state, unsigned word, bool skip, int result, bool ion)
{
    if constexpr (Cycles) {
        const int st = m.nMajorState;
        if (st == MS_FET) {
            if (m.SFSP)
                return CycleStop(state, word, 0, skip, result, ion);
        } else if (st == state) {
            m.nMajorState = MS_FET;
        }
    }
    return 0;
}
