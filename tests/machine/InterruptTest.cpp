// The end-of-instruction steps: device delays counted in instructions, the
// ready flags, interrupt entry and the delayed interrupt enable.
#include <gtest/gtest.h>

#include <ostream>

#include "tests/machine/MachineFixture.h"

namespace {

constexpr WORD kNop = 0x6800;
constexpr WORD kHalt = 0x6F00;

using EndOfInstruction = MachineTest;

// With IM set and the reader's ready bit up, the interrupt is taken at the end of the same
// executor call. Word 0 gets the address after the instruction (0x123 + 1 = 0x124) and PC becomes
// 1. IM is cleared, the major state becomes MS_DSC, and the call returns EXEC_JUMPED so that the
// caller does not add 1 to PC.
TEST_F(EndOfInstruction, InterruptAfterLoadSavesTheNextAddress)
{
    Load(0x123, {0x0830});
    m.IM = 1;
    m.byIoReady = 0x01;
    EXPECT_EQ(Step(), EXEC_JUMPED);
    EXPECT_EQ(m.awMemory[0], 0x124);
    EXPECT_EQ(m.PC, 1);
    EXPECT_EQ(m.IM, 0);
    EXPECT_EQ(m.nMajorState, MS_DSC);
}

// Here TRP is the request. The word at 0x210 moves control to 0x200, so the saved address is that
// target and not 0x211.
TEST_F(EndOfInstruction, InterruptAfterBranchSavesTheTarget)
{
    Load(0x210, {0x4200});
    m.IM = 1;
    m.TRP = 1;
    EXPECT_EQ(Step(), EXEC_JUMPED);
    EXPECT_EQ(m.awMemory[0], 0x200);
    EXPECT_EQ(m.PC, 1);
}

// Word 0x030 starts at 0xFFFF and MPE is the request. The saved 0x052 lies two past the
// instruction, so the skip is already counted in what entry saves.
TEST_F(EndOfInstruction, InterruptAfterSkippingIsz)
{
    Poke({{0x030, 0xFFFF}});
    Load(0x050, {0x5030});
    m.IM = 1;
    m.MPE = 1;
    Step();
    EXPECT_EQ(m.awMemory[0], 0x052);
}

// The halt does not stop the run. Entry saves the halt's own address 0x060, so a return would meet
// the halt again. The loop then runs on to the halt at word 1 and stops there.
TEST_F(EndOfInstruction, InterruptReplacesAHalt)
{
    Load(0x060, {kHalt});
    m.awMemory[1] = kHalt;
    m.IM = 1;
    m.ADE = 1;
    Start();
    EXPECT_EQ(m.awMemory[0], 0x060);
    EXPECT_EQ(m.PC, 1);   // ran on at word 1 and halted there
    EXPECT_EQ(m.nMajorState, MS_DSC);
}

// The saved 0x061 is the word right after the halt.
TEST_F(EndOfInstruction, InterruptAfterHaltWithSkipSavesTheWordAfter)
{
    Load(0x060, {0x6F68});
    m.IM = 1;
    m.ADE = 1;
    EXPECT_EQ(Step(), EXEC_JUMPED);
    EXPECT_EQ(m.awMemory[0], 0x061);
}

// The undefined word raises TRP and the entry takes it in the same call, so TRP is already back to
// 0 when Step returns.
TEST_F(EndOfInstruction, UndefinedWordTrapsAndIsTakenAtOnce)
{
    Load(0x040, {0x0000});
    m.IM = 1;
    Step();
    EXPECT_EQ(m.TRP, 0);
    EXPECT_EQ(m.awMemory[0], 0x041);
    EXPECT_EQ(m.PC, 1);
}

// One entry drops all three error requests and all four ready bits together.
TEST_F(EndOfInstruction, EntryClearsEveryRequest)
{
    Load(0x040, {kNop});
    m.IM = 1;
    m.TRP = m.ADE = m.MPE = 1;
    m.byIoReady = 0x0F;
    Step();
    EXPECT_EQ(m.TRP | m.ADE | m.MPE, 0);
    EXPECT_EQ(m.byIoReady, 0);
}

// Step does not advance PC; StepAndAdvance is what adds 1 on EXEC_NEXT. So PC still at 0x040 shows
// that only the caller moves it.
TEST_F(EndOfInstruction, NoRequestNoEntry)
{
    Load(0x040, {kNop});
    m.IM = 1;
    EXPECT_EQ(Step(), EXEC_NEXT);
    EXPECT_EQ(m.PC, 0x040);
    EXPECT_EQ(m.IM, 1);
    EXPECT_EQ(m.nMajorState, MS_FET);
}

// ION only sets bImPending. IM rises at the end of the next instruction, after that instruction's
// own interrupt check, so 011 finishes and 012 is the first one interrupted, saving 0x013.
TEST_F(EndOfInstruction, InterruptEnableWaitsOneInstruction)
{
    Load(0x010, {0x6C00, kNop, kNop, kNop});
    m.byIoReady = 0x08;   // a request already up
    StepAndAdvance();     // ION at 010
    EXPECT_EQ(m.IM, 0);
    EXPECT_EQ(m.bImPending, 1);
    StepAndAdvance();     // 011 completes uninterrupted, IM rises at its end
    EXPECT_EQ(m.IM, 1);
    EXPECT_EQ(m.bImPending, 0);
    EXPECT_EQ(m.PC, 0x012);
    EXPECT_EQ(Step(), EXEC_JUMPED);   // 012 is interrupted
    EXPECT_EQ(m.awMemory[0], 0x013);
}

// IM is already 1 when ION runs. The undefined word's entry clears IM, then the pending enable
// sets it again at the end of the same call, so the code at word 1 runs with IM 1.
TEST_F(EndOfInstruction, InterruptEnableRestoresAnEnabledMaskAfterEntry)
{
    Load(0x010, {0x6C00, 0x0000});
    m.IM = 1;
    StepAndAdvance();   // ION with nothing requested
    Step();             // undefined: TRP, entry, then the delayed enable
    EXPECT_EQ(m.PC, 1);
    EXPECT_EQ(m.IM, 1);
}

// IM is cleared within the same call, so the reader request is not taken and the result is
// EXEC_NEXT.
TEST_F(EndOfInstruction, InterruptDisableActsAtOnce)
{
    Load(0x010, {0x6D00});
    m.IM = 1;
    m.byIoReady = 0x01;
    EXPECT_EQ(Step(), EXEC_NEXT);
    EXPECT_EQ(m.IM, 0);
}

// delay is the number of instructions, counting the device instruction itself, until bit rises in
// byIoReady; word is the device instruction placed at 0x100.
struct DelayCase {
    const char* name;
    WORD word;
    int delay;
    BYTE bit;
};

// Lets gtest print each case by its name in test output.
std::ostream& operator<<(std::ostream& os, const DelayCase& c) { return os << c.name; }

const DelayCase kDelays[] = {
    {"reader", 0x7024, 10, 0x01},
    {"punch", 0x7044, 45, 0x02},
    {"teletype tape", 0x7062, 50, 0x04},
    {"teletype printer", 0x7086, 50, 0x08},
};

// The teletype tape gets one byte so that its read has input. Words 0x101 to 0x1FF are filled with
// the filler word, so the count runs through instructions that leave the devices alone.
class DeviceDelay : public MachineTest, public ::testing::WithParamInterface<DelayCase> {
protected:
    void SetUp() override
    {
        MachineTest::SetUp();
        host.ttyTapeOn = true;
        host.ttyTape = {0x55};
        Load(0x100, {GetParam().word});
        for (int a = 0x101; a < 0x200; ++a)
            m.awMemory[a] = kNop;
    }
};

// The loop checks after each of the first delay - 1 instructions that the bit is still down. For
// the reader (delay 10), instructions 0x100 to 0x108 leave it down and 0x109 raises it. Busy stays
// set alongside ready.
TEST_P(DeviceDelay, ReadyAtTheEndOfTheNthInstructionCountingTheFirst)
{
    const DelayCase& c = GetParam();
    for (int i = 1; i < c.delay; ++i) {
        StepAndAdvance();
        ASSERT_EQ(m.byIoReady & c.bit, 0) << "after instruction " << i;
    }
    StepAndAdvance();
    EXPECT_EQ(m.byIoReady & c.bit, c.bit);
    EXPECT_EQ(m.byIoBusy & c.bit, c.bit);
}

// With SFSP set, the first Start stops after a single executor call. The second Start ends the
// instruction, and that end brings every started delay to its end at once.
TEST_P(DeviceDelay, ReadyAtTheEndOfTheStartingInstructionWithSfsp)
{
    const DelayCase& c = GetParam();
    m.SFSP = 1;
    Start();   // execute stop
    EXPECT_EQ(m.byIoReady & c.bit, 0);
    Start();   // the end of the instruction
    EXPECT_EQ(m.byIoReady & c.bit, c.bit);
}

// The first delay - 1 instructions end without entry. The instruction at 0x100 + delay - 1 is
// interrupted and saves the address after it, for the reader 0x10A.
TEST_P(DeviceDelay, RequestsAnInterruptWhenReady)
{
    const DelayCase& c = GetParam();
    m.IM = 1;
    for (int i = 1; i < c.delay; ++i)
        ASSERT_EQ(StepAndAdvance(), EXEC_NEXT);
    EXPECT_EQ(Step(), EXEC_JUMPED);
    EXPECT_EQ(m.awMemory[0], 0x100 + c.delay);
}

INSTANTIATE_TEST_SUITE_P(Devices, DeviceDelay, ::testing::ValuesIn(kDelays));

// The reader stays busy after its byte is taken, so the flag that 0x7022 cleared rises again at
// the end of that same instruction. Only a new start (0x7024) holds it down while the next read is
// timed.
TEST_F(EndOfInstruction, StartedReaderRaisesItsFlagAgainAfterAClear)
{
    host.readerTape = {0x41, 0x42};
    Load(0x100, {0x7024});
    for (int a = 0x101; a < 0x120; ++a)
        m.awMemory[a] = kNop;
    for (int i = 0; i < 10; ++i)
        StepAndAdvance();
    ASSERT_EQ(m.byIoReady & 1, 1);
    m.awMemory[m.PC] = 0x7022;   // take the byte, clear the flag
    StepAndAdvance();
    EXPECT_EQ(m.AC, 0x41);
    EXPECT_EQ(m.byIoReady & 1, 1);   // up again at the end of the same instruction
    m.awMemory[m.PC] = 0x7024;       // only a new read keeps it down
    StepAndAdvance();
    EXPECT_EQ(m.byIoReady & 1, 0);
}

// Entry clears byIoReady, but the busy bit remains, so the next instruction's end raises the flag
// again.
TEST_F(EndOfInstruction, InterruptEntryClearsAStartedFlagForOneInstructionOnly)
{
    Load(0x100, {kNop, kNop});
    m.byIoBusy = 0x01;
    m.byIoReady = 0x01;
    m.IM = 1;
    Step();   // entry
    EXPECT_EQ(m.byIoReady, 0);
    m.awMemory[1] = kNop;
    Step();   // the flag of the started reader rises again
    EXPECT_EQ(m.byIoReady, 0x01);
}

// After the clear, busy and the counter are both zero, so no later end of an instruction raises
// the printer's ready bit.
TEST_F(EndOfInstruction, PrinterClearMakesItIdle)
{
    Load(0x100, {0x7086, 0x7082});
    for (int a = 0x102; a < 0x200; ++a)
        m.awMemory[a] = kNop;
    StepAndAdvance();
    StepAndAdvance();   // clear: busy and counter gone
    EXPECT_EQ(m.byIoBusy & 0x08, 0);
    EXPECT_EQ(m.nTtyOutDelay, 0);
    for (int i = 0; i < 100; ++i)
        StepAndAdvance();
    EXPECT_EQ(m.byIoReady & 0x08, 0);
}

// The first Start stops at the cycle stop; the second finishes the instruction. Every counter is
// zeroed and all four busy devices become ready together.
TEST_F(EndOfInstruction, CycleStopLatchClearsEveryDelay)
{
    Load(0x100, {kNop});
    m.nPtrDelay = 7;
    m.nHtpDelay = 30;
    m.nTtyInDelay = 1;
    m.nTtyOutDelay = 49;
    m.byIoBusy = 0x0F;
    m.SFSP = 1;
    Start();
    Start();
    EXPECT_EQ(m.nPtrDelay | m.nHtpDelay | m.nTtyInDelay | m.nTtyOutDelay, 0);
    EXPECT_EQ(m.byIoReady, 0x0F);
}

// The HTP counter reaches 0 after two instructions and stays there on the third. Only its own
// ready bit 0x02 rises, and the reader counter, already 0, is left at 0.
TEST_F(EndOfInstruction, CountersStopAtZero)
{
    Load(0x100, {kNop, kNop, kNop});
    m.nHtpDelay = 2;
    m.byIoBusy = 0x02;
    for (int i = 0; i < 3; ++i)
        StepAndAdvance();
    EXPECT_EQ(m.nHtpDelay, 0);
    EXPECT_EQ(m.nPtrDelay, 0);
    EXPECT_EQ(m.byIoReady, 0x02);
}

}  // namespace
