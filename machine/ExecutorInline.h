#pragma once
// The executor's fast path, inline so that a run loop compiles it into its
// own pass: the test for a quiet machine, and the decode of one word into
// its operation group. What is rare (a reset, cycle stops and their
// continuation, running device delays, interrupts) goes to the stepped path,
// ExecuteInstructionByCycles (Executor.h), and the input/output group stays
// out of line. The map of the whole executor is at the top of Executor.h.
//
// PC is passed as `pc`: either g_machine.PC itself, or the run loop's copy,
// which the loop writes back before its host may look at the machine. Every
// out-of-line step reads and writes m.PC, so the copy is stored before such
// a call and reloaded after it.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "machine/EndOfInstruction.h"
#include "machine/Executor.h"   // the stepped path, which a run loop also calls
#include "machine/InputOutput.h"
#include "machine/Operations.h"

// Between instructions (FET, or DSC after an interrupt) with SFSP clear, no
// interrupt enabled or pending, no delay running and every started device's
// ready flag up: the common case, decided with few loads. On a quiet machine
// the major-state steps of one instruction return to the state they began
// in and never stop, and the end-of-instruction steps come down to noting
// ION, because no operation but the input/output group (which takes the
// end steps in full) can start a delay, clear a ready flag or enable
// interrupts.
[[gnu::always_inline]] inline bool QuietMachine(const MachineState& m)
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

// Decodes the word into the decode record and runs its operation group and
// the end-of-instruction steps: on a quiet machine with `Cycles` false (the
// fast path), else with `Cycles` true (from the stepped path, which has
// dealt with a reset and a stopped instruction). On a quiet machine, `quiet`
// is cleared when the instruction may have left it otherwise (ION,
// input/output).
template <bool Cycles>
[[gnu::always_inline]] inline int DispatchInstruction(MachineState& m, unsigned word, WORD& pc,
                                                      MachineHost& host, bool& quiet)
{
    const unsigned op = word >> 11;
    m.wLastOp = static_cast<WORD>(op);
    m.bLastQ = static_cast<int>(word & kWordQ);
    m.bLastP = static_cast<int>(word & kWordP);

    int result;
    bool ion = false;
    switch (op) {
    case OP_LDA: result = ExecuteMemoryReference<OP_LDA, Cycles>(m, word, pc); break;
    case OP_ADD: result = ExecuteMemoryReference<OP_ADD, Cycles>(m, word, pc); break;
    case OP_SUB: result = ExecuteMemoryReference<OP_SUB, Cycles>(m, word, pc); break;
    case OP_AND: result = ExecuteMemoryReference<OP_AND, Cycles>(m, word, pc); break;
    case OP_XOR: result = ExecuteMemoryReference<OP_XOR, Cycles>(m, word, pc); break;
    case OP_OR: result = ExecuteMemoryReference<OP_OR, Cycles>(m, word, pc); break;
    case OP_STA: result = ExecuteMemoryReference<OP_STA, Cycles>(m, word, pc); break;
    case OP_B: result = ExecuteMemoryReference<OP_B, Cycles>(m, word, pc); break;
    case OP_JMS: result = ExecuteMemoryReference<OP_JMS, Cycles>(m, word, pc); break;
    case OP_ISZ: result = ExecuteMemoryReference<OP_ISZ, Cycles>(m, word, pc); break;
    case OP_OPR: result = ExecuteOperate<Cycles>(m, word, pc, ion); break;
    case OP_IOT:
        quiet = false;
        // Devices start delays and clear flags, and a teletype wait lets the
        // panel act: the end steps are taken in full.
        m.PC = pc;
        result = ExecuteInputOutput(m, static_cast<WORD>(word), host);
        pc = m.PC;
        if (result == EXEC_STOP)
            return EXEC_STOP;
        return FinishInstruction(m, result, false, pc);
    case OP_LSR: result = ExecuteMemoryReference<OP_LSR, Cycles>(m, word, pc); break;
    case OP_LSL: result = ExecuteMemoryReference<OP_LSL, Cycles>(m, word, pc); break;
    case OP_ASR: result = ExecuteMemoryReference<OP_ASR, Cycles>(m, word, pc); break;
    case OP_ASL: result = ExecuteMemoryReference<OP_ASL, Cycles>(m, word, pc); break;
    case 0: case 11: case 12: case 15: case 20: case 21: case 22: case 23:
    case 24: case 25: case 26: case 27: case 28: case 29: case 30: case 31:
        // An undefined operation: the trap flag alone, no major-state step.
        m.TRP = 1;
        result = EXEC_NEXT;
        break;
    default:
        __builtin_unreachable();   // the operation field has five bits
    }
    if constexpr (Cycles) {
        if (result == EXEC_STOP)
            return EXEC_STOP;   // the end-of-instruction steps wait for the continuation
        return FinishInstruction(m, result, ion, pc);
    } else {
        if (ion) {
            m.bImPending = 1;
            quiet = false;
        }
        return result;
    }
}
