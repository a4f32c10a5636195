// The cycle stop: the major state shown after each START with SFSP latched,
// the continuation of a stopped instruction, and what GRES and the panel do
// to a stopped instruction.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

#include "tests/machine/MachineFixture.h"

namespace {

class CycleStop : public MachineTest {
protected:
    // START presses until the instruction at `at` is done (the machine is
    // back between instructions, or halted); the state shown after each.
    std::vector<int> PressUntilDone(int limit = 10)
    {
        std::vector<int> shown;
        do {
            Start();
            shown.push_back(m.nMajorState);
        } while (m.nMajorState != MS_FET && m.nMajorState != MS_DSC && static_cast<int>(shown.size()) < limit);
        return shown;
    }
};

struct ClassCase {
    const char* name;
    WORD word;
    std::vector<int> shown;   // after each START
    WORD pcAfter;
};

std::ostream& operator<<(std::ostream& os, const ClassCase& c) { return os << c.name; }

const ClassCase kClasses[] = {
    {"memory reference", 0x0830, {MS_EX1, MS_FET}, 0x011},
    {"memory reference indirect", 0x0C31, {MS_IND, MS_EX1, MS_FET}, 0x011},
    {"store indirect", 0x3C31, {MS_IND, MS_EX1, MS_FET}, 0x011},
    {"branch", 0x4040, {MS_EX1, MS_FET}, 0x040},
    {"subroutine jump indirect", 0x4C31, {MS_IND, MS_EX1, MS_FET}, 0x031},
    {"shift", 0x8803, {MS_EX1, MS_FET}, 0x011},
    {"operate", 0x6800, {MS_EX2, MS_FET}, 0x011},
    {"operate skip", 0x6842, {MS_EX2, MS_FET}, 0x012},
    {"switches to AC", 0x6B00, {MS_MAN, MS_FET}, 0x011},
    {"input/output that acts", 0x7081, {MS_EX2, MS_FET}, 0x011},
    {"input/output that acts on nothing", 0x7023, {MS_FET}, 0x011},
    {"clear AC on device 0", 0x7010, {MS_FET}, 0x011},
    {"undefined", 0x0000, {MS_FET}, 0x011},
};

class StartsPerClass : public CycleStop, public ::testing::WithParamInterface<ClassCase> {};

TEST_P(StartsPerClass, OneStartPerMachineCycle)
{
    const ClassCase& c = GetParam();
    // Pointer 0x031 -> 0x030; AC zero so the operate skip is taken.
    Poke({{0x030, 0x0005}, {0x031, 0x0030}});
    Load(0x010, {c.word});
    m.SFSP = 1;
    EXPECT_EQ(PressUntilDone(), c.shown);
    EXPECT_EQ(m.PC, c.pcAfter);
    EXPECT_EQ(m.RUN, 0);
}

INSTANTIATE_TEST_SUITE_P(Classes, StartsPerClass, ::testing::ValuesIn(kClasses));

TEST_F(CycleStop, FirstStartFromResetOnlyLightsFetch)
{
    Load(0x010, {0x0830});
    m.wLastOp = 9;
    m.nMajorState = MS_RESET;
    m.SFSP = 1;
    Start();
    EXPECT_EQ(m.nMajorState, MS_FET);
    EXPECT_EQ(m.PC, 0x010);
    EXPECT_EQ(m.wLastOp, 9);   // nothing decoded yet
    EXPECT_EQ(m.AC, 0);
    Start();
    EXPECT_EQ(m.nMajorState, MS_EX1);
    EXPECT_EQ(m.wLastOp, 1);
}

TEST_F(CycleStop, IndirectLoadShowsEachCycle)
{
    Poke({{0x031, 0x0030}, {0x030, 0xBEEF}});
    Load(0x010, {0x0C31});
    m.SFSP = 1;
    Start();
    EXPECT_EQ(m.nMajorState, MS_IND);
    EXPECT_EQ(m.MA, 0x030);
    EXPECT_EQ(m.MB, 0xBEEF);
    EXPECT_EQ(m.AC, 0);   // the operation is still due
    EXPECT_EQ(m.PC, 0x010);
    Start();
    EXPECT_EQ(m.nMajorState, MS_EX1);
    EXPECT_EQ(m.AC, 0xBEEF);
    EXPECT_EQ(m.PC, 0x010);
    Start();
    EXPECT_EQ(m.nMajorState, MS_FET);
    EXPECT_EQ(m.PC, 0x011);
}

TEST_F(CycleStop, BranchMovesPcAtItsExecuteStop)
{
    Poke({{0x200, 0x0830}, {0x030, 0x1234}});   // LDA 030 at the target
    Load(0x210, {0x4200});                       // B 0x200 (current page)
    m.SFSP = 1;
    Start();
    EXPECT_EQ(m.nMajorState, MS_EX1);
    EXPECT_EQ(m.PC, 0x200);
    Start();
    EXPECT_EQ(m.nMajorState, MS_FET);
    EXPECT_EQ(m.PC, 0x200);
    EXPECT_EQ(m.AC, 0);   // the word at the target is not executed yet
    Start();
    Start();
    EXPECT_EQ(m.AC, 0x1234);
    EXPECT_EQ(m.PC, 0x201);
}

TEST_F(CycleStop, SkippingIszLeavesThePcTwoWordsOn)
{
    Poke({{0x030, 0xFFFF}});
    Load(0x010, {0x5030, 0x0000, 0x6800});
    m.SFSP = 1;
    Start();
    EXPECT_EQ(m.nMajorState, MS_EX1);
    EXPECT_EQ(m.awMemory[0x030], 0);
    EXPECT_EQ(m.PC, 0x011);   // the skip is done before the stop
    Start();
    EXPECT_EQ(m.PC, 0x012);
    EXPECT_EQ(m.TRP, 0);      // the skipped word was not executed
}

TEST_F(CycleStop, FlagSkipDecidedBeforeTheFlagsAreCleared)
{
    Load(0x010, {0x68C1});
    m.TRP = 1;
    m.SFSP = 1;
    Start();
    EXPECT_EQ(m.nMajorState, MS_EX2);
    EXPECT_EQ(m.TRP, 0);
    EXPECT_EQ(m.PC, 0x010);   // the skip waits for the continuation
    Start();
    EXPECT_EQ(m.nMajorState, MS_FET);
    EXPECT_EQ(m.PC, 0x012);
}

TEST_F(CycleStop, HaltTakesTwoStartsAndStaysOnItsWord)
{
    Load(0x060, {0x6F00});
    m.SFSP = 1;
    Start();
    EXPECT_EQ(m.nMajorState, MS_EX2);
    EXPECT_EQ(m.PC, 0x060);
    Start();
    EXPECT_EQ(m.nMajorState, MS_FET);
    EXPECT_EQ(m.PC, 0x060);
    EXPECT_EQ(m.RUN, 0);
    Start();   // the same halt again
    EXPECT_EQ(m.nMajorState, MS_EX2);
}

TEST_F(CycleStop, HaltWithSkipEndsOneWordOn)
{
    Load(0x060, {0x6F68});
    m.SFSP = 1;
    Start();
    EXPECT_EQ(m.PC, 0x060);
    Start();
    EXPECT_EQ(m.PC, 0x061);
}

TEST_F(CycleStop, EachActionHappensOnce)
{
    host.readerTape = {0x11, 0x22, 0x33};
    m.AC = 0x0041;
    Poke({{0x030, 0x0001}});
    Load(0x010, {0x1030, 0x7086, 0x7024});   // ADD, print, reader read
    m.SFSP = 1;
    for (int i = 0; i < 6; ++i)
        Start();
    EXPECT_EQ(m.AC, 0x0042);
    EXPECT_EQ(host.printCalls, std::vector<BYTE>{0x42});
    EXPECT_EQ(host.readerReads, 1);
    EXPECT_EQ(m.byPtrBuffer, 0x11);
    EXPECT_EQ(m.PC, 0x013);
}

TEST_F(CycleStop, NoStopsAfterAnInterrupt)
{
    Poke({{0x031, 0x0030}, {0x030, 0x0042}});
    Load(0x010, {0x0C31, 0x6800});
    m.nMajorState = MS_DSC;
    m.SFSP = 1;
    Start();
    EXPECT_EQ(m.nMajorState, MS_DSC);
    EXPECT_EQ(m.AC, 0x0042);
    EXPECT_EQ(m.PC, 0x011);
    Start();
    EXPECT_EQ(m.PC, 0x012);
}

TEST_F(CycleStop, GeneralResetLeavesTheStoppedInstructionUnfinished)
{
    // ISZ stopped at its execute cycle, then GRES: the next START begins
    // with the start step and then the word at PC, never finishing the ISZ.
    Poke({{0x030, 0x0007}});
    Load(0x010, {0x5030, 0x0830});
    m.SFSP = 1;
    Start();
    ASSERT_EQ(m.nMajorState, MS_EX1);
    GeneralReset(m);
    m.PC = 0x011;
    Start();
    EXPECT_EQ(m.nMajorState, MS_FET);
    EXPECT_EQ(m.wLastOp, 10);   // still the ISZ
    Start();
    EXPECT_EQ(m.nMajorState, MS_EX1);
    EXPECT_EQ(m.wLastOp, 1);
    EXPECT_EQ(m.AC, 0x0008);   // LDA of the word the ISZ stored once
    Start();
    EXPECT_EQ(m.PC, 0x012);
}

TEST_F(CycleStop, GeneralResetAtTheIndirectStopBeginsAgain)
{
    Poke({{0x031, 0x0030}, {0x030, 0x0005}});
    Load(0x010, {0x1431, 0x6F00});   // ADD indirect, halt
    m.AC = 1;
    m.SFSP = 1;
    Start();
    ASSERT_EQ(m.nMajorState, MS_IND);
    GeneralReset(m);
    m.SFSP = 0;
    Start();   // no stop now: the ADD runs from its start, once
    EXPECT_EQ(m.AC, 6);
    EXPECT_EQ(m.PC, 0x011);
    EXPECT_EQ(m.nMajorState, MS_FET);
}

TEST_F(CycleStop, ContinuingWithoutSfspRunsOn)
{
    Poke({{0x031, 0x0030}, {0x030, 0x0005}});
    Load(0x010, {0x0C31, 0x1030, 0x6F00});
    m.SFSP = 1;
    Start();
    ASSERT_EQ(m.nMajorState, MS_IND);
    m.SFSP = 0;
    Start();
    EXPECT_EQ(m.AC, 10);
    EXPECT_EQ(m.PC, 0x012);
    EXPECT_EQ(m.nMajorState, MS_FET);
}

TEST_F(CycleStop, PcSetWhileStoppedIsWhereTheSkipGoesOn)
{
    Load(0x100, {0x6842});   // skip if AC = 0
    m.SFSP = 1;
    Start();
    ASSERT_EQ(m.nMajorState, MS_EX2);
    m.PC = 0x300;   // SETPC
    Start();
    EXPECT_EQ(m.PC, 0x302);
}

TEST_F(CycleStop, WordDepositedWhileStoppedIsTheOperand)
{
    Poke({{0x031, 0x0123}, {0x123, 0x1111}});
    Load(0x010, {0x0C31});
    m.SFSP = 1;
    Start();
    ASSERT_EQ(m.nMajorState, MS_IND);
    // WRM at 0x123, then an examine elsewhere moves MA and MB.
    m.awMemory[0x123] = 0x9999;
    m.MA = 0x500;
    m.MB = 0x4321;
    Start();
    EXPECT_EQ(m.AC, 0x9999);
    EXPECT_EQ(m.MA, 0x123);
    EXPECT_EQ(m.MB, 0x9999);
}

TEST_F(CycleStop, JumpFinishedAfterTheIndirectStopStoresItsOwnAddress)
{
    Poke({{0x031, 0x0200}});
    Load(0x010, {0x4C31});
    m.SFSP = 1;
    Start();
    ASSERT_EQ(m.nMajorState, MS_IND);
    Start();
    EXPECT_EQ(m.awMemory[0x200], 0x010);
    EXPECT_EQ(m.PC, 0x201);
    Start();
    EXPECT_EQ(m.PC, 0x201);
}

TEST_F(CycleStop, ACopyOfTheMachineCarriesItsStoppedInstruction)
{
    Poke({{0x031, 0x0030}, {0x030, 0x0005}});
    Load(0x010, {0x1431});   // ADD indirect
    m.AC = 1;
    m.SFSP = 1;
    Start();
    ASSERT_EQ(m.nMajorState, MS_IND);
    const auto saved = std::make_unique<MachineState>(m);

    // Meanwhile another instruction stops on the live machine.
    InitMachineState();
    m.nMajorState = MS_FET;
    Load(0x020, {0x0830});
    m.SFSP = 1;
    Start();
    ASSERT_EQ(m.nMajorState, MS_EX1);

    m = *saved;
    Start();   // the ADD's execute cycle, not a new instruction
    EXPECT_EQ(m.nMajorState, MS_EX1);
    EXPECT_EQ(m.AC, 6);
    Start();
    EXPECT_EQ(m.nMajorState, MS_FET);
    EXPECT_EQ(m.PC, 0x011);
}

TEST_F(CycleStop, StateWithNothingStoppedBehindItBeginsANewInstruction)
{
    Poke({{0x030, 0x0042}});
    Load(0x010, {0x0830});
    m.nMajorState = MS_EX1;   // not left by a stop
    Step();
    EXPECT_EQ(m.AC, 0x0042);
    EXPECT_EQ(m.nMajorState, MS_FET);
}

// A program stepped by cycles ends as it ends in one run, only the device
// delays aside, after one START per machine cycle.
TEST_F(CycleStop, SteppedProgramEndsAsARunDoes)
{
    const std::initializer_list<WORD> program = {
        0x0840,   // 010 LDA 040              2 cycles
        0x1441,   // 011 ADD (041) -> 042     3
        0x3843,   // 012 STA 043              2
        0x4C44,   // 013 JMS (044) -> 050     3
        0x5045,   // 014 ISZ 045, skips       2
        0x0000,   // 015 skipped
        0x8802,   // 016 LSL 2                2
        0x6B00,   // 017 AC := switches       2
        0x6D00,   // 018 IOF                  2
        0x68C2,   // 019 skip on ADE, clear   2
        0x7010,   // 01A clear AC             1
        0x6F00,   // 01B halt                 2
    };
    auto prepare = [&] {
        SetUp();
        Poke({{0x040, 0x1000}, {0x041, 0x0042}, {0x042, 0x0234}, {0x044, 0x0050}, {0x045, 0xFFFF},
              {0x051, 0x4052},    // B 052          2
              {0x052, 0x9001},    // ASL 1          2
              {0x053, 0x4014}});  // B 014          2
        Load(0x010, program);
        m.wSwitchRegister = 0x00F0;
    };
    prepare();
    Start();
    ASSERT_EQ(m.awMemory[m.PC], 0x6F00);
    const MachineState run = m;

    prepare();
    m.SFSP = 1;
    for (int i = 0; i < 28; ++i)
        Start();
    EXPECT_EQ(m.nMajorState, MS_EX2);   // the halt's execute stop
    EXPECT_EQ(m.PC, 0x01B);
    Start();
    EXPECT_EQ(m.nMajorState, MS_FET);
    EXPECT_EQ(m.PC, run.PC);
    EXPECT_EQ(m.AC, run.AC);
    EXPECT_EQ(m.CAR, run.CAR);
    EXPECT_EQ(m.MA, run.MA);
    EXPECT_EQ(m.MB, run.MB);
    EXPECT_EQ(m.ADE, run.ADE);
    EXPECT_EQ(m.TRP, run.TRP);
    for (int a = 0; a < kMemoryWords; ++a)
        ASSERT_EQ(m.awMemory[a], run.awMemory[a]) << a;
}

}  // namespace
