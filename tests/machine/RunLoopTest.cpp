// The run loop: one pass per instruction, the stops, the wrap of PC, and the
// panel acting between two instructions.
#include <gtest/gtest.h>

#include <vector>

#include "tests/machine/MachineFixture.h"

namespace {

constexpr WORD kNop = 0x6800;
constexpr WORD kHalt = 0x6F00;

using RunLoop = MachineTest;

TEST_F(RunLoop, ReturnsAtOnceWhenNotRunning)
{
    Load(0x100, {kNop});
    RunMachineLoop(host);
    EXPECT_EQ(host.passes, 0);
    EXPECT_EQ(m.PC, 0x100);
}

TEST_F(RunLoop, RunsToAHaltAndStaysOnIt)
{
    Load(0x100, {kNop, kNop, kHalt});
    Start();
    EXPECT_EQ(m.RUN, 0);
    EXPECT_EQ(m.PC, 0x102);
    EXPECT_EQ(host.passes, 3);   // the halt's pass too
    Start();                     // the same halt again
    EXPECT_EQ(m.PC, 0x102);
    EXPECT_EQ(host.passes, 4);
}

TEST_F(RunLoop, InstructionStopRunsOneInstruction)
{
    Load(0x100, {kNop, kNop, kHalt});
    m.ICSP = 1;
    Start();
    EXPECT_EQ(m.RUN, 0);
    EXPECT_EQ(m.PC, 0x101);
    EXPECT_EQ(host.passes, 1);
}

TEST_F(RunLoop, CycleStopRunsOneExecutorCall)
{
    Load(0x100, {0x0830, kNop});
    m.SFSP = 1;
    Start();
    EXPECT_EQ(host.passes, 1);
    EXPECT_EQ(m.PC, 0x100);
    EXPECT_EQ(m.nMajorState, MS_EX1);
}

TEST_F(RunLoop, PcPastMemoryWrapsWithAddressError)
{
    m.awMemory[0xFFF] = kNop;
    m.awMemory[0x000] = kHalt;
    m.PC = 0xFFF;
    Start();
    EXPECT_EQ(m.PC, 0);
    EXPECT_EQ(m.ADE, 1);
    EXPECT_EQ(host.passes, 2);
}

TEST_F(RunLoop, PcSetBeyondMemoryWrapsBeforeTheFetch)
{
    m.awMemory[0x000] = kHalt;
    m.PC = 0x1000;
    Start();
    EXPECT_EQ(m.PC, 0);
    EXPECT_EQ(m.ADE, 1);
    EXPECT_EQ(host.passes, 1);
}

TEST_F(RunLoop, JumpToTheLastWordWraps)
{
    Load(0xE10, {0x4BFF});   // JMS 0xFFF
    m.awMemory[0x000] = kHalt;
    Start();
    EXPECT_EQ(m.awMemory[0xFFF], 0xE10);
    EXPECT_EQ(m.PC, 0);
    EXPECT_EQ(m.ADE, 1);
}

TEST_F(RunLoop, WrapRequestsAnInterrupt)
{
    m.awMemory[0xFFF] = kNop;
    m.awMemory[0x000] = kNop;
    m.awMemory[0x001] = kHalt;
    m.PC = 0xFFF;
    m.IM = 1;
    Start();
    EXPECT_EQ(m.awMemory[0], 0x001);   // after the word at 0
    EXPECT_EQ(m.PC, 1);
    EXPECT_EQ(m.ADE, 0);
    EXPECT_EQ(m.nMajorState, MS_DSC);
}

TEST_F(RunLoop, StopDuringAPassCompletesThatInstruction)
{
    for (int a = 0x100; a < 0x200; ++a)
        m.awMemory[a] = kNop;
    m.PC = 0x100;
    host.onPass = [&](int n) {
        if (n == 5)
            m.RUN = 0;   // STOP clicked
    };
    Start();
    EXPECT_EQ(m.PC, 0x105);
    EXPECT_EQ(host.passes, 5);
}

TEST_F(RunLoop, PanelChangesActOnTheNextInstruction)
{
    for (int a = 0x100; a < 0x200; ++a)
        m.awMemory[a] = kNop;
    m.awMemory[0x300] = kHalt;
    m.PC = 0x100;
    host.onPass = [&](int n) {
        if (n == 3)
            m.PC = 0x300;   // SETPC while running
    };
    Start();
    EXPECT_EQ(m.PC, 0x300);
    EXPECT_EQ(host.passes, 4);
}

TEST_F(RunLoop, InstructionLimitEndsAnEndlessLoop)
{
    Load(0x100, {0x4100});   // B to itself
    host.passLimit = 1000;
    Start();
    EXPECT_EQ(host.passes, 1000);
    EXPECT_EQ(m.PC, 0x100);
}

// A host that tells the loop whether a pass touched the machine. While it
// says no, the loop keeps what it knows; when it says yes, it looks again.
template <class Host>
void RunWithPanelActions(Host& h, MachineState& m)
{
    InitMachineState();
    m.nMajorState = MS_FET;
    for (int a = 0x100; a < 0x200; ++a)
        m.awMemory[a] = kNop;
    m.awMemory[0x001] = kHalt;
    m.PC = 0x100;
    m.byIoReady = 0x08;
    h.onPass = [&](int n) {
        if (n == 4)
            m.SFSP = 1;
        if (n == 6)
            m.IM = 1;   // a request is up: the next instruction is interrupted
    };
    m.RUN = 1;
    RunMachineLoop(h);   // stops at the cycle stop of pass 4
    m.SFSP = 0;
    m.RUN = 1;
    RunMachineLoop(h);
}

TEST_F(RunLoop, HostThatReportsItsPassesSeesTheSameMachine)
{
    FakeHost plain;
    RunWithPanelActions(plain, m);
    const MachineState first = m;
    ReportingHost reporting;
    RunWithPanelActions(reporting, m);
    EXPECT_EQ(m.PC, first.PC);
    EXPECT_EQ(m.PC, 1);
    EXPECT_EQ(m.awMemory[0], first.awMemory[0]);
    EXPECT_EQ(m.awMemory[0], 0x107);
    EXPECT_EQ(m.nMajorState, first.nMajorState);
    EXPECT_EQ(reporting.passes, plain.passes);
}

TEST_F(RunLoop, QuietHostStillSeesTheInterruptEnable)
{
    ReportingHost quiet;   // no pass hook: never touches the machine
    Load(0x100, {0x6C00, kNop, kNop, kNop, kHalt});
    m.awMemory[0x001] = kHalt;
    m.byIoReady = 0x01;
    Start(&quiet);
    EXPECT_EQ(m.awMemory[0], 0x103);
    EXPECT_EQ(m.PC, 1);
}

// A host that takes its turn every `every` passes, and wants it at once
// after a device transfer, as the view does after a slow one.
struct CountingTurnsHost : FakeHost {
    int every = 100;
    bool transferred = false;
    std::vector<int> turns;   // the passes each turn came after
    int PassesBeforeTurn() { return every; }
    bool TurnWanted() { return transferred; }
    bool TakeTurn(int n)
    {
        transferred = false;
        turns.push_back(n);
        return false;
    }
    void PrintCharacter(BYTE ch) override
    {
        transferred = true;
        FakeHost::PrintCharacter(ch);
    }
};

TEST_F(RunLoop, HostTakesItsTurnsAfterTheCountItGave)
{
    CountingTurnsHost h;
    for (int a = 0x100; a < 0x1FA; ++a)
        m.awMemory[a] = kNop;
    m.awMemory[0x1FA] = kHalt;   // the 251st pass
    m.PC = 0x100;
    Start(&h);
    EXPECT_EQ(h.turns, (std::vector<int>{100, 100}));
    EXPECT_EQ(m.PC, 0x1FA);
}

TEST_F(RunLoop, DeviceTransferBringsTheTurnForward)
{
    constexpr WORD kPrint = 0x7086;
    CountingTurnsHost h;
    for (int a = 0x100; a < 0x1A0; ++a)
        m.awMemory[a] = kNop;
    m.awMemory[0x11E] = kPrint;   // the 31st pass
    m.awMemory[0x1A0] = kHalt;    // the 161st
    m.PC = 0x100;
    Start(&h);
    // The turn right after the print; the next a whole count later.
    EXPECT_EQ(h.turns, (std::vector<int>{31, 100}));
    EXPECT_EQ(h.printCalls.size(), 1u);
}

}  // namespace
