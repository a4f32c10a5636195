#pragma once
// The memory-reference and operate groups: the effective-address rule, the
// ten memory operations and four shifts, and the operate group's skip logic,
// each taking its major-state steps (CycleSteps.h). Forced inline, so that
// each operation compiles into its own case of every dispatch that uses it.
//
// `pc` is PC: g_machine.PC itself, or the run loop's copy of it.
#include <cstdint>

#include "machine/CycleSteps.h"

enum Operation : unsigned {
    OP_LDA = 1, OP_ADD = 2, OP_SUB = 3, OP_AND = 4, OP_XOR = 5, OP_OR = 6, OP_STA = 7,
    OP_B = 8, OP_JMS = 9, OP_ISZ = 10, OP_OPR = 13, OP_IOT = 14,
    OP_LSR = 16, OP_LSL = 17, OP_ASR = 18, OP_ASL = 19,
};

constexpr unsigned kWordQ = 0x400;
constexpr unsigned kWordP = 0x200;

// The effective-address rule. The page of PC is taken within memory (bits
// 11-9): the run loop keeps PC below 4096, where this is PC's own page, and a
// PC set beyond memory can then never lead to a word outside it.
[[gnu::always_inline]] inline unsigned FormEffectiveAddress(MachineState& m, unsigned word, unsigned pc)
{
    unsigned a = word & 0x1FF;
    if (word & kWordP)
        a |= pc & 0x0E00;
    if (!(word & kWordQ))
        return a;
    const unsigned pointer = (m.awMemory[a] + m.EC) & 0x7FFFu;
    if (pointer >= kMemoryWords) {
        m.ADE = 1;
        return 0;
    }
    return pointer;
}

// The shifts, each the closed form of its single steps repeated `count` times.
[[gnu::always_inline]] inline void ShiftRight(MachineState& m, unsigned count)
{
    m.AC = count >= 16 ? 0 : static_cast<WORD>(m.AC >> count);
}

[[gnu::always_inline]] inline void ShiftLeft(MachineState& m, unsigned count)
{
    if (count == 0)
        return;
    const unsigned ac = m.AC;
    if (count > 16) {
        m.CAR = 0;
        m.AC = 0;
        return;
    }
    m.CAR = (ac >> (16 - count)) & 1;   // the last bit shifted out
    m.AC = static_cast<WORD>(ac << count);
}

[[gnu::always_inline]] inline void ShiftRightArithmetic(MachineState& m, unsigned count)
{
    const auto ac = static_cast<std::int16_t>(m.AC);
    m.AC = static_cast<WORD>(ac >> (count > 15 ? 15 : count));
}

[[gnu::always_inline]] inline void ShiftLeftArithmetic(MachineState& m, unsigned count)
{
    if (count == 0)
        return;
    const unsigned n = count > 16 ? 16 : count;   // from the 17th step on AC is 0 and nothing changes
    // Step k changes bit 15 when bits 16-k and 15-k of the first AC differ
    // (below bit 0 a 0 comes in). With x = AC << 1, bit i of x ^ (x >> 1)
    // tells whether bits i and i-1 of AC differ, for i = 15 down to 16-n.
    const unsigned x = static_cast<unsigned>(m.AC) << 1;
    const unsigned differ = x ^ (x >> 1);
    const unsigned mask = ((1u << n) - 1) << (16 - n);
    m.CAR = (differ & mask) ? 1 : 0;
    m.AC = n >= 16 ? 0 : static_cast<WORD>(m.AC << n);
}

// The operation of a memory-reference word on MB (loaded from EA); returns
// EXEC_JUMPED for B and JMS, else EXEC_NEXT.
template <unsigned Op>
[[gnu::always_inline]] inline int MemoryOperation(MachineState& m, unsigned ea, WORD& pc)
{
    const WORD mb = m.MB;
    if constexpr (Op == OP_LDA) {
        m.AC = mb;
    } else if constexpr (Op == OP_ADD) {
        // The flag is the AND of the two sign bits, not the carry out of the sum.
        m.CAR = (m.AC & mb & 0x8000) ? 1 : 0;
        m.AC = static_cast<WORD>(m.AC + mb);
    } else if constexpr (Op == OP_SUB) {
        m.CAR = m.AC < mb ? 1 : 0;
        m.AC = static_cast<WORD>(m.AC - mb);
    } else if constexpr (Op == OP_AND) {
        m.AC &= mb;
    } else if constexpr (Op == OP_XOR) {
        m.AC ^= mb;
    } else if constexpr (Op == OP_OR) {
        m.AC |= mb;
    } else if constexpr (Op == OP_STA) {
        // The store is done with the load of MB, before the indirect step.
    } else if constexpr (Op == OP_B) {
        pc = static_cast<WORD>(ea);
        return EXEC_JUMPED;
    } else if constexpr (Op == OP_JMS) {
        m.awMemory[ea] = pc;   // the address of the JMS word itself
        pc = static_cast<WORD>(ea + 1);
        return EXEC_JUMPED;
    } else if constexpr (Op == OP_ISZ) {
        const WORD v = static_cast<WORD>(mb + 1);
        m.awMemory[ea] = v;
        if (v == 0)
            pc = static_cast<WORD>(pc + 1);
    } else if constexpr (Op == OP_LSR) {
        ShiftRight(m, ea);
    } else if constexpr (Op == OP_LSL) {
        ShiftLeft(m, ea);
    } else if constexpr (Op == OP_ASR) {
        ShiftRightArithmetic(m, ea);
    } else if constexpr (Op == OP_ASL) {
        ShiftLeftArithmetic(m, ea);
    }
    return EXEC_NEXT;
}

// The same, chosen at run time (a call that continues a stopped
// instruction), on m.PC.
inline int MemoryOperationOf(MachineState& m, unsigned op, unsigned ea)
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

// A memory-reference instruction in a new call: its result, or EXEC_STOP at
// a cycle stop. The end-of-instruction steps are the caller's.
template <unsigned Op, bool Cycles>
[[gnu::always_inline]] inline int ExecuteMemoryReference(MachineState& m, unsigned word, WORD& pc)
{
    const unsigned ea = FormEffectiveAddress(m, word, pc);
    m.MA = static_cast<WORD>(ea);
    if constexpr (Op == OP_STA) {
        m.MB = m.AC;
        m.awMemory[ea] = m.AC;
    } else {
        m.MB = m.awMemory[ea];
    }
    if (word & kWordQ) {
        if (IndirectStep<Cycles>(m, word, ea) == EXEC_STOP)
            return EXEC_STOP;
    }
    const int result = MemoryOperation<Op>(m, ea, pc);
    return MemoryExecuteStep<Cycles>(m, word, ea, result);
}

// The operate group, as the memory-reference group above; `ion` is set for
// the interrupt enable.
template <bool Cycles>
[[gnu::always_inline]] inline int ExecuteOperate(MachineState& m, unsigned word, WORD& pc, bool& ion)
{
    const unsigned source = (word >> 6) & 3;
    unsigned c = 0;
    if (source == 1) {
        c = ((m.AC >> 13) & 4) | (m.AC == 0 ? 2u : 0u) | (m.CAR ? 1u : 0u);
    } else if (source >= 2) [[unlikely]] {
        c = (m.MPE ? 4u : 0u) | (m.ADE ? 2u : 0u) | (m.TRP ? 1u : 0u);
        if (source == 3)
            m.MPE = m.ADE = m.TRP = 0;
    }
    if (source != 0 && (word & 0x20))
        c ^= 0xFF;
    const bool skip = (c & word & 0x1F) != 0;

    const unsigned sub = (word >> 8) & 7;
    int result = EXEC_NEXT;
    if (sub != 0) {   // 0, the skip alone, is the common word
        switch (sub) {
        case 1: m.AC = m.CAR ? 1 : 0; break;
        case 2: m.CAR = m.AC & 1; break;
        case 3: m.AC = m.wSwitchRegister; break;
        case 4: ion = true; break;   // IM rises at the end of the next instruction
        case 5: m.IM = 0; break;
        case 7: result = EXEC_HALT; break;
        default: break;
        }
    }

    if (RegisterExecuteStep<Cycles>(m, sub == 3 ? MS_MAN : MS_EX2, word, skip, result, ion) == EXEC_STOP)
        return EXEC_STOP;
    if (skip)
        pc = static_cast<WORD>(pc + 1);   // also after a halt
    return result;
}
