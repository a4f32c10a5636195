// The instruction set without input/output: one table of words with the
// machine before and after, the shifts against their single steps, and a
// table of the operate group's skip conditions.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <ostream>
#include <string>

#include "tests/machine/MachineFixture.h"

namespace {

// Marks an after-field as unchecked and a Poked address as no poke; being an int, it never equals
// a WORD value.
constexpr int kAny = -1;   // not checked

// One memory word to set before the step or to check after it.
struct Poked {
    int address = kAny;
    WORD value = 0;
};

// A word at pc with the registers before it, and the result, registers and flags one Step should
// leave; the three flags after default to clear, so a case that leaves one set must say so.
struct InstructionCase {
    const char* name;
    // before
    WORD pc;
    WORD word;
    WORD ac = 0;
    BOOL car = 0;
    // Two pokes let a case set a pointer and its target, or the same offset in two pages so only
    // the right address can match.
    Poked mem1{};
    Poked mem2{};
    WORD switches = 0;
    BOOL trp = 0, ade = 0, mpe = 0;
    // after
    int result = EXEC_NEXT;
    // The PC that Step leaves: still on the word unless it skips or jumps.
    WORD pcAfter = 0;
    int acAfter = kAny;
    int carAfter = kAny;
    // MA and MB after the step: the address used and the word read or written, as STA's MB showing
    // the stored AC bears out.
    int ma = kAny;
    int mb = kAny;
    Poked memAfter{};
    int adeAfter = 0;
    int trpAfter = 0;
    int mpeAfter = 0;
};

std::ostream& operator<<(std::ostream& os, const InstructionCase& c) { return os << c.name; }

// A case's name as a test name: its letters and digits, the rest '_'.
struct CaseName {
    template <class Info>
    std::string operator()(const Info& info) const
    {
        std::string name;
        for (const char* p = info.param.name; *p; ++p)
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    }
};

// Bits 11 to 15 are the operation, bit 10 (0x400) goes through a pointer and bit 9 (0x200) takes
// PC's page: at pc 0x0A10, 0x0A05 reads 0xA00 + 5 and 0x0805 reads word 5. A pointer loses bit 15,
// and one past 0xFFF acts on word 0 with ADE set, so 0x9000 gives 0 and 0x8FFF gives 0xFFF without
// ADE. JMS stores its own address at the target and continues one word after it. Shift counts are
// the effective address itself.
const InstructionCase kCases[] = {
    // Effective address.
    {.name = "LDA direct", .pc = 0x010, .word = 0x0855, .mem1 = {0x055, 0xBEEF},
     .pcAfter = 0x010, .acAfter = 0xBEEF, .ma = 0x055, .mb = 0xBEEF},
    {.name = "LDA current page", .pc = 0x0A10, .word = 0x0A05, .mem1 = {0xA05, 0x1111}, .mem2 = {0x005, 0x2222},
     .pcAfter = 0x0A10, .acAfter = 0x1111, .ma = 0xA05},
    {.name = "LDA page zero", .pc = 0x0A10, .word = 0x0805, .mem1 = {0xA05, 0x1111}, .mem2 = {0x005, 0x2222},
     .pcAfter = 0x0A10, .acAfter = 0x2222, .ma = 0x005},
    {.name = "LDA indirect ignores pointer bit 15", .pc = 0x010, .word = 0x0C20,
     .mem1 = {0x020, 0x8123}, .mem2 = {0x123, 0x4444},
     .pcAfter = 0x010, .acAfter = 0x4444, .ma = 0x123, .mb = 0x4444},
    {.name = "LDA indirect through current page", .pc = 0x0A10, .word = 0x0E20,
     .mem1 = {0xA20, 0x0FFF}, .mem2 = {0xFFF, 0x5555},
     .pcAfter = 0x0A10, .acAfter = 0x5555, .ma = 0xFFF},
    {.name = "LDA pointer 0x1000 acts on word 0", .pc = 0x010, .word = 0x0C20,
     .mem1 = {0x020, 0x1000}, .mem2 = {0x000, 0x7777},
     .pcAfter = 0x010, .acAfter = 0x7777, .ma = 0x000, .mb = 0x7777, .adeAfter = 1},
    {.name = "STA pointer 0x9000 writes word 0", .pc = 0x010, .word = 0x3C20, .ac = 0x5A5A,
     .mem1 = {0x020, 0x9000}, .mem2 = {0x000, 0x1234},
     .pcAfter = 0x010, .acAfter = 0x5A5A, .ma = 0x000, .mb = 0x5A5A, .memAfter = {0x000, 0x5A5A}, .adeAfter = 1},
    {.name = "pointer 0x8FFF is 0x0FFF", .pc = 0x010, .word = 0x0C20,
     .mem1 = {0x020, 0x8FFF}, .mem2 = {0xFFF, 0x0042},
     .pcAfter = 0x010, .acAfter = 0x0042, .ma = 0xFFF},
    // Arithmetic and logic.
    {.name = "ADD 8000+8000", .pc = 0x010, .word = 0x1030, .ac = 0x8000, .mem1 = {0x030, 0x8000},
     .pcAfter = 0x010, .acAfter = 0x0000, .carAfter = 1, .ma = 0x030, .mb = 0x8000},
    {.name = "ADD C000+4000", .pc = 0x010, .word = 0x1030, .ac = 0xC000, .mem1 = {0x030, 0x4000},
     .pcAfter = 0x010, .acAfter = 0x0000, .carAfter = 0},
    {.name = "ADD FFFF+0001", .pc = 0x010, .word = 0x1030, .ac = 0xFFFF, .mem1 = {0x030, 0x0001},
     .pcAfter = 0x010, .acAfter = 0x0000, .carAfter = 0},
    {.name = "ADD 7000+7000", .pc = 0x010, .word = 0x1030, .ac = 0x7000, .mem1 = {0x030, 0x7000},
     .pcAfter = 0x010, .acAfter = 0xE000, .carAfter = 0},
    {.name = "ADD clears a set carry", .pc = 0x010, .word = 0x1030, .ac = 0x0001, .car = 1, .mem1 = {0x030, 0x0001},
     .pcAfter = 0x010, .acAfter = 0x0002, .carAfter = 0},
    {.name = "SUB 0-1", .pc = 0x010, .word = 0x1830, .ac = 0x0000, .mem1 = {0x030, 0x0001},
     .pcAfter = 0x010, .acAfter = 0xFFFF, .carAfter = 1},
    {.name = "SUB 5-5", .pc = 0x010, .word = 0x1830, .ac = 0x0005, .car = 1, .mem1 = {0x030, 0x0005},
     .pcAfter = 0x010, .acAfter = 0x0000, .carAfter = 0},
    {.name = "AND", .pc = 0x010, .word = 0x2030, .ac = 0xF0F0, .car = 1, .mem1 = {0x030, 0xFF00},
     .pcAfter = 0x010, .acAfter = 0xF000, .carAfter = 1},
    {.name = "XOR", .pc = 0x010, .word = 0x2830, .ac = 0xF0F0, .mem1 = {0x030, 0xFF00},
     .pcAfter = 0x010, .acAfter = 0x0FF0},
    {.name = "OR", .pc = 0x010, .word = 0x3030, .ac = 0xF0F0, .mem1 = {0x030, 0xFF00},
     .pcAfter = 0x010, .acAfter = 0xFFF0},
    {.name = "STA", .pc = 0x010, .word = 0x3830, .ac = 0xABCD, .mem1 = {0x030, 0x1111},
     .pcAfter = 0x010, .acAfter = 0xABCD, .ma = 0x030, .mb = 0xABCD, .memAfter = {0x030, 0xABCD}},
    // Branches and the skip of ISZ.
    {.name = "B", .pc = 0x010, .word = 0x4123, .result = EXEC_JUMPED, .pcAfter = 0x123, .ma = 0x123},
    {.name = "B current page", .pc = 0x0A10, .word = 0x4205, .result = EXEC_JUMPED, .pcAfter = 0x0A05},
    {.name = "JMS stores its own address", .pc = 0x020, .word = 0x4900, .mem1 = {0x100, 0x9999},
     .result = EXEC_JUMPED, .pcAfter = 0x101, .ma = 0x100, .mb = 0x9999, .memAfter = {0x100, 0x0020}},
    {.name = "JMS to the last word", .pc = 0x0E10, .word = 0x4BFF,
     .result = EXEC_JUMPED, .pcAfter = 0x1000, .memAfter = {0xFFF, 0x0E10}},
    {.name = "ISZ FFFF skips", .pc = 0x010, .word = 0x5030, .mem1 = {0x030, 0xFFFF},
     .pcAfter = 0x011, .ma = 0x030, .mb = 0xFFFF, .memAfter = {0x030, 0x0000}},
    {.name = "ISZ 5 does not skip", .pc = 0x010, .word = 0x5030, .mem1 = {0x030, 0x0005},
     .pcAfter = 0x010, .mb = 0x0005, .memAfter = {0x030, 0x0006}},
    // Shifts: the count is the effective address.
    {.name = "LSR 0", .pc = 0x010, .word = 0x8000, .ac = 0x8001, .car = 1,
     .pcAfter = 0x010, .acAfter = 0x8001, .carAfter = 1, .ma = 0},
    {.name = "LSR 15", .pc = 0x010, .word = 0x800F, .ac = 0x8000, .pcAfter = 0x010, .acAfter = 0x0001},
    {.name = "LSR 16", .pc = 0x010, .word = 0x8010, .ac = 0xFFFF, .pcAfter = 0x010, .acAfter = 0},
    {.name = "LSR 32", .pc = 0x010, .word = 0x8020, .ac = 0xFFFF, .pcAfter = 0x010, .acAfter = 0},
    {.name = "LSR 100", .pc = 0x010, .word = 0x8064, .ac = 0xFFFF, .pcAfter = 0x010, .acAfter = 0},
    {.name = "LSR counted through a pointer", .pc = 0x010, .word = 0x8420, .ac = 0x0080,
     .mem1 = {0x020, 0x0003}, .pcAfter = 0x010, .acAfter = 0x0010, .ma = 0x003},
    {.name = "LSR counted by current page", .pc = 0x0A10, .word = 0x8201, .ac = 0xFFFF,
     .pcAfter = 0x0A10, .acAfter = 0, .ma = 0xA01},
    {.name = "LSL 1 of 8001", .pc = 0x010, .word = 0x8801, .ac = 0x8001,
     .pcAfter = 0x010, .acAfter = 0x0002, .carAfter = 1},
    {.name = "LSL 0 keeps carry", .pc = 0x010, .word = 0x8800, .ac = 0x1234, .car = 1,
     .pcAfter = 0x010, .acAfter = 0x1234, .carAfter = 1},
    {.name = "LSL 16 leaves bit 0 in carry", .pc = 0x010, .word = 0x8810, .ac = 0x0001,
     .pcAfter = 0x010, .acAfter = 0, .carAfter = 1},
    {.name = "LSL 17", .pc = 0x010, .word = 0x8811, .ac = 0xFFFF, .car = 1,
     .pcAfter = 0x010, .acAfter = 0, .carAfter = 0},
    {.name = "ASR 3 of 8000", .pc = 0x010, .word = 0x9003, .ac = 0x8000, .car = 1,
     .pcAfter = 0x010, .acAfter = 0xF000, .carAfter = 1},
    {.name = "ASR 20 negative", .pc = 0x010, .word = 0x9014, .ac = 0x8000, .pcAfter = 0x010, .acAfter = 0xFFFF},
    {.name = "ASR 20 positive", .pc = 0x010, .word = 0x9014, .ac = 0x7FFF, .pcAfter = 0x010, .acAfter = 0},
    {.name = "ASL 1 of 4000", .pc = 0x010, .word = 0x9801, .ac = 0x4000,
     .pcAfter = 0x010, .acAfter = 0x8000, .carAfter = 1},
    {.name = "ASL 1 of C000", .pc = 0x010, .word = 0x9801, .ac = 0xC000, .car = 1,
     .pcAfter = 0x010, .acAfter = 0x8000, .carAfter = 0},
    {.name = "ASL 2 of 4000", .pc = 0x010, .word = 0x9802, .ac = 0x4000,
     .pcAfter = 0x010, .acAfter = 0, .carAfter = 1},
    {.name = "ASL 0 keeps carry", .pc = 0x010, .word = 0x9800, .ac = 0x4000, .car = 1,
     .pcAfter = 0x010, .acAfter = 0x4000, .carAfter = 1},
    // Operate group.
    {.name = "skip if AC zero, taken", .pc = 0x010, .word = 0x6842, .ac = 0, .pcAfter = 0x011, .acAfter = 0},
    {.name = "skip if AC zero, not taken", .pc = 0x010, .word = 0x6842, .ac = 1, .pcAfter = 0x010},
    {.name = "skip if AC negative", .pc = 0x010, .word = 0x6844, .ac = 0x8000, .pcAfter = 0x011},
    {.name = "skip if carry", .pc = 0x010, .word = 0x6841, .car = 1, .pcAfter = 0x011},
    {.name = "inverted source 01 mask bit 3 always skips", .pc = 0x010, .word = 0x6868, .ac = 0x8000, .car = 1,
     .pcAfter = 0x011},
    {.name = "source 00 inverted never skips", .pc = 0x010, .word = 0x683F, .pcAfter = 0x010},
    {.name = "source 00 mask bit 3 never skips", .pc = 0x010, .word = 0x6828, .pcAfter = 0x010},
    {.name = "skip if not zero", .pc = 0x010, .word = 0x6862, .ac = 5, .pcAfter = 0x011},
    {.name = "skip if not zero, AC zero", .pc = 0x010, .word = 0x6862, .ac = 0, .pcAfter = 0x010},
    {.name = "flag skip source 10 keeps flags", .pc = 0x010, .word = 0x6882, .ade = 1, .pcAfter = 0x011,
     .adeAfter = 1},
    {.name = "flag skip source 11 on TRP clears all", .pc = 0x010, .word = 0x68C1, .trp = 1, .ade = 1, .mpe = 1,
     .pcAfter = 0x011},
    {.name = "flag skip source 11 clears without skipping", .pc = 0x010, .word = 0x68C1, .ade = 1, .mpe = 1,
     .pcAfter = 0x010},
    {.name = "MPE skip", .pc = 0x010, .word = 0x6884, .mpe = 1, .pcAfter = 0x011, .mpeAfter = 1},
    {.name = "skip decided on carry before CAR := AC bit 0", .pc = 0x010, .word = 0x6A41, .ac = 0x0003, .car = 0,
     .pcAfter = 0x010, .carAfter = 1},
    {.name = "skip on old carry, then CAR := 0", .pc = 0x010, .word = 0x6A41, .ac = 0x0002, .car = 1,
     .pcAfter = 0x011, .carAfter = 0},
    {.name = "AC := CAR", .pc = 0x010, .word = 0x6900, .ac = 0x1234, .car = 1, .pcAfter = 0x010, .acAfter = 1},
    {.name = "AC := CAR when clear", .pc = 0x010, .word = 0x6900, .ac = 0x1234, .pcAfter = 0x010, .acAfter = 0},
    {.name = "AC := switches", .pc = 0x010, .word = 0x6B00, .switches = 0xCAFE, .pcAfter = 0x010, .acAfter = 0xCAFE},
    {.name = "sub-operation 6 does nothing", .pc = 0x010, .word = 0x6E00, .ac = 7, .car = 1,
     .pcAfter = 0x010, .acAfter = 7, .carAfter = 1},
    {.name = "QSS halts on itself", .pc = 0x060, .word = 0x6F00, .result = EXEC_HALT, .pcAfter = 0x060},
    {.name = "halt with its skip taken", .pc = 0x060, .word = 0x6F68, .result = EXEC_HALT, .pcAfter = 0x061},
    // Undefined operations.
    {.name = "word 0000", .pc = 0x010, .word = 0x0000, .ac = 3, .pcAfter = 0x010, .acAfter = 3, .trpAfter = 1},
    {.name = "op 11", .pc = 0x010, .word = 0x5FFF, .pcAfter = 0x010, .trpAfter = 1},
    {.name = "op 12", .pc = 0x010, .word = 0x6123, .pcAfter = 0x010, .trpAfter = 1},
    {.name = "op 15", .pc = 0x010, .word = 0x7800, .pcAfter = 0x010, .trpAfter = 1},
    {.name = "op 20", .pc = 0x010, .word = 0xA000, .pcAfter = 0x010, .trpAfter = 1},
    {.name = "op 31", .pc = 0x010, .word = 0xFFFF, .pcAfter = 0x010, .ma = 0, .trpAfter = 1},
};

class InstructionTable : public MachineTest, public ::testing::WithParamInterface<InstructionCase> {};

TEST_P(InstructionTable, LeavesTheMachineAsExpected)
{
    const InstructionCase& c = GetParam();
    m.PC = c.pc;
    // The word goes in before the pokes, so a poke at pc would replace it.
    m.awMemory[c.pc] = c.word;
    m.AC = c.ac;
    m.CAR = c.car;
    m.wSwitchRegister = c.switches;
    m.TRP = c.trp;
    m.ADE = c.ade;
    m.MPE = c.mpe;
    for (const Poked& p : {c.mem1, c.mem2})
        if (p.address != kAny)
            m.awMemory[p.address] = p.value;

    // One step with no advance past the word; its result is compared with the case's EXEC_ value.
    const int result = Step();

    EXPECT_EQ(result, c.result);
    EXPECT_EQ(m.PC, c.pcAfter);
    // AC, carry, MA, MB and the poked word are checked only where the case gives them, as kAny
    // never matches.
    if (c.acAfter != kAny) {
        EXPECT_EQ(m.AC, c.acAfter);
    }
    if (c.carAfter != kAny) {
        EXPECT_EQ(m.CAR, c.carAfter);
    }
    if (c.ma != kAny) {
        EXPECT_EQ(m.MA, c.ma);
    }
    if (c.mb != kAny) {
        EXPECT_EQ(m.MB, c.mb);
    }
    if (c.memAfter.address != kAny) {
        EXPECT_EQ(m.awMemory[c.memAfter.address], c.memAfter.value);
    }
    // The three flags are always checked, so a case that sets one must also give its value after.
    EXPECT_EQ(m.ADE, c.adeAfter);
    EXPECT_EQ(m.TRP, c.trpAfter);
    EXPECT_EQ(m.MPE, c.mpeAfter);
    // The decode record and the major state between instructions.
    EXPECT_EQ(m.wLastOp, c.word >> 11);
    EXPECT_EQ(m.bLastQ, c.word & 0x400);
    EXPECT_EQ(m.bLastP, c.word & 0x200);
    EXPECT_EQ(m.nMajorState, MS_FET);
}

// CaseName turns each case's name into its test's name.
INSTANTIATE_TEST_SUITE_P(Words, InstructionTable, ::testing::ValuesIn(kCases),
                         CaseName{});

// EffectiveAddress is called directly with a word and a PC: a pointer's bit 15 is dropped without
// ADE, while 0x1000 wraps to word 0 and sets ADE.
TEST_F(MachineTest, EffectiveAddressRule)
{
    m.awMemory[0x020] = 0x8123;
    EXPECT_EQ(EffectiveAddress(0x0C20, 0x010), 0x123);
    EXPECT_EQ(m.ADE, 0);
    EXPECT_EQ(EffectiveAddress(0x0A05, 0x0A10), 0x0A05);
    EXPECT_EQ(EffectiveAddress(0x0805, 0x0A10), 0x0005);
    m.awMemory[0x020] = 0x1000;
    EXPECT_EQ(EffectiveAddress(0x0C20, 0x010), 0);
    EXPECT_EQ(m.ADE, 1);
}

TEST_F(MachineTest, EveryEffectiveAddressIsInMemory)
{
    // Whatever the pointer words hold, and even for a PC set beyond memory.
    for (unsigned a = 0; a < 0x1000; ++a)
        m.awMemory[a] = static_cast<WORD>(a * 0x9E37u);
    // Memory holds a spread of pointer values, the words 0 to 0x7FF cover every indirect, page and
    // offset bit, and two of the PCs lie past memory.
    for (unsigned word = 0; word < 0x800; ++word)
        for (unsigned pc : {0x000u, 0x0FFFu, 0x1A10u, 0xFFFFu})
            EXPECT_LT(EffectiveAddress(static_cast<WORD>(word), static_cast<WORD>(pc)), kMemoryWords)
                << std::hex << word << ' ' << pc;
}

// The shifts as their single steps, written out.
struct Shifted {
    WORD ac;
    BOOL car;
};

// Builds the expected AC and carry by repeating a one-bit shift count times; ops 16 to 19 are LSR,
// LSL, ASR and ASL (0x8000 >> 11 is 16). A count of 0 leaves both as they came, and larger counts
// just loop longer, so 100 single right shifts of 0xFFFF give 0.
Shifted ShiftBySteps(unsigned op, WORD ac, BOOL car, unsigned count)
{
    // ASR refills bit 15 from the original sign on every step.
    const WORD sign = ac & 0x8000;
    // ASL's carry means that some step changed the sign bit, so it starts clear once any step is
    // taken; with count 0 it stays as it came.
    if (op == 19 && count > 0)
        car = 0;
    for (unsigned i = 0; i < count; ++i) {
        switch (op) {
        case 16: ac = static_cast<WORD>(ac >> 1); break;
        case 17:
            // LSL's carry is the bit just shifted out, so the last step wins: for 0x0001 by 16 it
            // is 1, by 17 it is 0.
            car = (ac >> 15) & 1;
            ac = static_cast<WORD>(ac << 1);
            break;
        case 18: ac = static_cast<WORD>((ac >> 1) | sign); break;
        case 19: {
            const WORD before = ac & 0x8000;
            ac = static_cast<WORD>(ac << 1);
            // ASL of 0xC000 by 1 keeps the sign, leaving carry 0; of 0x4000 by 1 the sign flips,
            // setting it.
            if ((ac & 0x8000) != before)
                car = 1;
            break;
        }
        }
    }
    return {ac, car};
}

TEST_F(MachineTest, ShiftsMatchTheirSingleSteps)
{
    const WORD values[] = {0x0000, 0x0001, 0x8000, 0x4000, 0xC000, 0x8001, 0x7FFF, 0xFFFF,
                           0x5555, 0xAAAA, 0x1234, 0xF00F, 0x6000, 0x3FFF, 0x0F00};
    for (unsigned op = 16; op <= 19; ++op) {
        for (WORD ac : values) {
            for (BOOL car : {0, 1}) {
                // Counts run 0 to 40 one by one, then 137, 234 and every 97th after, up to below
                // 0x1000.
                for (unsigned count = 0; count < 0x1000; count += (count < 40 ? 1 : 97)) {
                    // Each pass resets the major state so the next Step starts from a fetch.
                    m.nMajorState = MS_FET;
                    m.AC = ac;
                    m.CAR = car;
                    // The count as effective address: current page plus offset.
                    m.PC = static_cast<WORD>(count & 0xE00);
                    // The page bit plus the low nine bits make the effective address PC's page
                    // plus offset, which is count itself: count 0x3A7 puts the word at 0x200 with
                    // offset 0x1A7.
                    m.awMemory[m.PC] = static_cast<WORD>((op << 11) | 0x200 | (count & 0x1FF));
                    Step();
                    const Shifted want = ShiftBySteps(op, ac, car, count);
                    // ASSERT stops at the first mismatch, so one broken shift does not bring
                    // thousands of failures.
                    ASSERT_EQ(m.AC, want.ac) << "op " << op << " ac " << std::hex << ac << std::dec << " by " << count;
                    ASSERT_EQ(m.CAR, want.car) << "op " << op << " ac " << std::hex << ac << std::dec << " by " << count;
                }
            }
        }
    }
}

// The operate group's skip, worked out by hand for each source with and
// without the invert bit. Word 0x6800 + source << 6 + invert << 5 + mask.
struct SkipCase {
    // One operate word with AC, carry and the three flags before it, whether it skips, and the
    // flags after; AC and carry are expected unchanged.
    const char* name;
    WORD word;
    WORD ac;
    BOOL car;
    BOOL mpe, ade, trp;
    bool skips;
    BOOL mpeAfter, adeAfter, trpAfter;
};

std::ostream& operator<<(std::ostream& os, const SkipCase& c) { return os << c.name; }

// Source 01 tests AC negative, AC zero and carry in mask bits 2 to 0, sources 10 and 11 test MPE,
// ADE and TRP, and mask bits 3 and 4 select no condition. Plain, the word skips when any selected
// condition holds; inverted, when any selected one fails, so 0x6868 always skips and 0x6860 never
// does. Source 00 never skips, and source 11 clears all three flags afterwards whether it skips or
// not.
const SkipCase kSkips[] = {
    // Source 00: nothing ever skips.
    {"00 full mask", 0x681F, 0x0000, 1, 1, 1, 1, false, 1, 1, 1},
    {"00 inverted full mask", 0x683F, 0x8000, 1, 1, 1, 1, false, 1, 1, 1},
    // Source 01: bit 2 AC negative, bit 1 AC zero, bit 0 carry.
    {"01 AC negative", 0x6844, 0x8000, 0, 0, 0, 0, true, 0, 0, 0},
    {"01 AC positive", 0x6844, 0x7FFF, 0, 0, 0, 0, false, 0, 0, 0},
    {"01 AC zero", 0x6842, 0x0000, 0, 0, 0, 0, true, 0, 0, 0},
    {"01 AC one", 0x6842, 0x0001, 0, 0, 0, 0, false, 0, 0, 0},
    {"01 carry set", 0x6841, 0x0005, 1, 0, 0, 0, true, 0, 0, 0},
    {"01 carry clear, AC zero", 0x6841, 0x0000, 0, 0, 0, 0, false, 0, 0, 0},
    {"01 any of three, none", 0x6847, 0x0005, 0, 0, 0, 0, false, 0, 0, 0},
    {"01 any of three, carry", 0x6847, 0x0005, 1, 0, 0, 0, true, 0, 0, 0},
    {"01 mask bit 3 alone", 0x6848, 0x0000, 1, 0, 0, 0, false, 0, 0, 0},
    {"01 carry clear but TRP set", 0x6841, 0x0001, 0, 0, 0, 1, false, 0, 0, 1},
    {"01 inverted, AC nonzero", 0x6862, 0x0005, 0, 0, 0, 0, true, 0, 0, 0},
    {"01 inverted, AC zero", 0x6862, 0x0000, 0, 0, 0, 0, false, 0, 0, 0},
    {"01 inverted, AC positive", 0x6864, 0x7FFF, 0, 0, 0, 0, true, 0, 0, 0},
    {"01 inverted, AC negative", 0x6864, 0xFFFF, 0, 0, 0, 0, false, 0, 0, 0},
    {"01 inverted, carry clear", 0x6861, 0x0000, 0, 0, 0, 0, true, 0, 0, 0},
    {"01 inverted, carry set", 0x6861, 0x0000, 1, 0, 0, 0, false, 0, 0, 0},
    {"01 inverted, mask 7", 0x6867, 0x8000, 1, 0, 0, 0, true, 0, 0, 0},
    {"01 inverted, mask bit 3", 0x6868, 0x8000, 1, 0, 0, 0, true, 0, 0, 0},
    {"01 inverted, mask bit 4", 0x6870, 0x0000, 0, 0, 0, 0, true, 0, 0, 0},
    {"01 inverted, no mask", 0x6860, 0x0005, 0, 0, 0, 0, false, 0, 0, 0},
    // Source 10: bit 2 MPE, bit 1 ADE, bit 0 TRP; the flags stay.
    {"10 MPE", 0x6884, 0x0000, 0, 1, 0, 0, true, 1, 0, 0},
    {"10 ADE", 0x6882, 0x0000, 0, 0, 1, 0, true, 0, 1, 0},
    {"10 TRP", 0x6881, 0x0000, 0, 0, 0, 1, true, 0, 0, 1},
    {"10 TRP clear, others set", 0x6881, 0x0000, 0, 1, 1, 0, false, 1, 1, 0},
    {"10 TRP clear, carry set", 0x6881, 0x0000, 1, 0, 0, 0, false, 0, 0, 0},
    {"10 any of three, none", 0x6887, 0x0000, 1, 0, 0, 0, false, 0, 0, 0},
    {"10 inverted, TRP clear", 0x68A1, 0x0000, 0, 0, 1, 0, true, 0, 1, 0},
    {"10 inverted, TRP set", 0x68A1, 0x0000, 0, 0, 0, 1, false, 0, 0, 1},
    // Source 11: as 10, then all three flags cleared, skip or not.
    {"11 TRP", 0x68C1, 0x0000, 0, 1, 1, 1, true, 0, 0, 0},
    {"11 TRP clear", 0x68C1, 0x0000, 0, 1, 1, 0, false, 0, 0, 0},
    {"11 MPE or ADE", 0x68C6, 0x0000, 0, 0, 1, 0, true, 0, 0, 0},
    {"11 inverted, TRP clear", 0x68E1, 0x0000, 0, 0, 1, 0, true, 0, 0, 0},
    {"11 inverted, all three set", 0x68E7, 0x0000, 0, 1, 1, 1, false, 0, 0, 0},
    {"11 no mask", 0x68C0, 0x0000, 0, 1, 1, 1, false, 0, 0, 0},
};

class OperateSkip : public MachineTest, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(OperateSkip, SkipsAndClearsAsWorkedOut)
{
    const SkipCase& c = GetParam();
    Load(0x100, {c.word});
    m.AC = c.ac;
    m.CAR = c.car;
    m.MPE = c.mpe;
    m.ADE = c.ade;
    m.TRP = c.trp;
    EXPECT_EQ(Step(), EXEC_NEXT);
    // The skip shows in PC alone: 0x101 when taken, otherwise still 0x100, since Step does not
    // advance past the word.
    EXPECT_EQ(m.PC, c.skips ? 0x101 : 0x100);
    // AC and carry unchanged show that the skip test only reads them.
    EXPECT_EQ(m.AC, c.ac);
    EXPECT_EQ(m.CAR, c.car);
    EXPECT_EQ(m.MPE, c.mpeAfter);
    EXPECT_EQ(m.ADE, c.adeAfter);
    EXPECT_EQ(m.TRP, c.trpAfter);
}

// Both tables use the prefix Words, but their suites differ, so their test names do not collide.
INSTANTIATE_TEST_SUITE_P(Words, OperateSkip, ::testing::ValuesIn(kSkips),
                         CaseName{});

TEST_F(MachineTest, DecodeRecordFollowsEveryWord)
{
    // Three words in a row, a device word and an undefined one among them, each replace the whole
    // decode record: op 1 with Q and P set, op 14 with both clear, then op 31 with both set.
    Load(0x010, {0x0E55, 0x7010, 0xFFFF});
    StepAndAdvance();
    EXPECT_EQ(m.wLastOp, 1);
    EXPECT_EQ(m.bLastQ, 0x400);
    EXPECT_EQ(m.bLastP, 0x200);
    StepAndAdvance();
    EXPECT_EQ(m.wLastOp, 14);
    EXPECT_EQ(m.bLastQ, 0);
    EXPECT_EQ(m.bLastP, 0);
    StepAndAdvance();
    EXPECT_EQ(m.wLastOp, 31);
    EXPECT_EQ(m.bLastQ, 0x400);
    EXPECT_EQ(m.bLastP, 0x200);
}

}  // namespace
