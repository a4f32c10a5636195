// The machine run from the panel: a program deposited through the switches
// and run to its halt, single instructions under ICSP, STOP on a running
// machine, and typed keys reaching a program that waits for them. Every run
// is guarded by a watchdog that clears RUN, so a fault fails the test
// instead of hanging it.
#include "PanelFixture.h"
#include "machine/Executor.h"

using Running = PanelTest;

namespace {
constexpr WORD LDA = 0x0800, ADD = 0x1000, STA = 0x3800, B = 0x4000, ISZ = 0x5000, QSS = 0x6F00;
constexpr WORD TTY_READ = 0x7062;    // teletype input: ready off, read step (waits for a key)
constexpr WORD TTY_TAKE = 0x7064;    // teletype input: AC |= the byte
}  // namespace

TEST_F(Running, ProgramDepositedThroughTheSwitchesRunsToItsHalt)
{
    struct Word { WORD address, value; };
    const Word program[] = {
        {0, LDA | 10}, {1, ADD | 11}, {2, STA | 12}, {3, QSS}, {10, 0x1234}, {11, 0x0101},
    };
    for (const Word& w : program) {
        SetSwitches(w.address);
        Click(CELL_SETPC);
        SetSwitches(w.value);
        Click(CELL_WRM);
    }
    SetSwitches(0);
    Click(CELL_SETPC);
    ArmWatchdog();
    Click(CELL_START);
    ASSERT_FALSE(m_bWatchdogFired);
    EXPECT_FALSE(g_machine.RUN);
    EXPECT_EQ(g_machine.AC, 0x1335);
    EXPECT_EQ(g_machine.awMemory[12], 0x1335);
    EXPECT_EQ(g_machine.PC, 3);   // on the halt word
    // The lamps show the stopped machine: RUN dark, the display on PC = 3.
    EXPECT_TRUE(CellShows(CELL_RUN, CZintalView::IMG_LAMP_OFF));
    EXPECT_TRUE(CellShows(CELL_DISPLAY15 + 14, CZintalView::IMG_LAMP_ORANGE));
    EXPECT_TRUE(CellShows(CELL_DISPLAY15 + 15, CZintalView::IMG_LAMP_ORANGE));
    EXPECT_TRUE(CellShows(CELL_START, CZintalView::IMG_WHITE_RING));
    // A second START executes the same halt again.
    Click(CELL_START);
    EXPECT_EQ(g_machine.PC, 3);
}

TEST_F(Running, StartWithIcspLatchedRunsOneInstruction)
{
    g_machine.awMemory[0] = LDA | 10;
    g_machine.awMemory[1] = LDA | 11;
    g_machine.awMemory[10] = 0x00AA;
    g_machine.awMemory[11] = 0x00BB;
    Click(CELL_ICSP);
    ArmWatchdog();
    Press(CELL_START);
    EXPECT_FALSE(g_machine.RUN);
    EXPECT_EQ(g_machine.PC, 1);
    EXPECT_EQ(g_machine.AC, 0x00AA);
    EXPECT_TRUE(CellShows(CELL_START, CZintalView::IMG_WHITE));   // still held
    Release(CELL_START);
    EXPECT_TRUE(CellShows(CELL_START, CZintalView::IMG_WHITE_RING));
    Click(CELL_START);
    EXPECT_EQ(g_machine.PC, 2);
    EXPECT_EQ(g_machine.AC, 0x00BB);
}

TEST_F(Running, StopActsOnARunningMachine)
{
    // A counter loop that never ends by itself.
    g_machine.awMemory[0] = ISZ | 0x20;
    g_machine.awMemory[1] = B | 0;
    g_machine.awMemory[2] = B | 0;
    g_machine.nKnob = 2;
    ArmWatchdog();
    bool runningWhenStopped = false;
    QTimer::singleShot(50, m_view.get(), [&] {
        runningWhenStopped = g_machine.RUN && CellShows(CELL_RUN, CZintalView::IMG_LAMP_BLUE);
        Click(CELL_STOP);
    });
    Click(CELL_START);
    ASSERT_FALSE(m_bWatchdogFired);
    EXPECT_TRUE(runningWhenStopped);
    EXPECT_FALSE(g_machine.RUN);
    EXPECT_GT(g_machine.awMemory[0x20], 100);   // it did run
    EXPECT_TRUE(CellShows(CELL_RUN, CZintalView::IMG_LAMP_OFF));
    EXPECT_TRUE(CellShows(CELL_STOP, CZintalView::IMG_WHITE_RING));
}

TEST_F(Running, StartDuringARunStartsNothingMore)
{
    g_machine.awMemory[0] = B | 0;
    ArmWatchdog();
    int depth = 0;
    QTimer::singleShot(20, m_view.get(), [&] {
        Click(CELL_START);   // RUN is set: only the press is shown
        depth = g_machine.RUN ? 1 : 0;
        Click(CELL_STOP);
    });
    Click(CELL_START);
    ASSERT_FALSE(m_bWatchdogFired);
    EXPECT_EQ(depth, 1);
    EXPECT_FALSE(g_machine.RUN);
}

TEST_F(Running, PcBeyondMemoryWrapsWithAde)
{
    g_machine.awMemory[0] = QSS;
    SetSwitches(0x1000);
    Click(CELL_SETPC);
    ArmWatchdog();
    Click(CELL_START);
    EXPECT_EQ(g_machine.PC, 0);
    EXPECT_TRUE(g_machine.ADE);
    EXPECT_TRUE(CellShows(CELL_ADE, CZintalView::IMG_LAMP_RED));
}

TEST_F(Running, TypedKeyLightsIoiAndWaitsInTheBuffer)
{
    m_view->OnTtyKey('Q');
    EXPECT_EQ(g_machine.byTtyInBuffer, 'Q');
    EXPECT_EQ(g_machine.byIoReady, 1 << (IO_TTY_IN - 1));
    EXPECT_TRUE(CellShows(CELL_IOI, CZintalView::IMG_LAMP_BLUE));
    m_view->OnTtyKey('R');
    EXPECT_EQ(g_machine.byTtyInBuffer, 'R');
}

TEST_F(Running, ProgramWaitingForAKeyTakesTheTypedOne)
{
    g_machine.awMemory[0] = TTY_READ;
    g_machine.awMemory[1] = TTY_TAKE;
    g_machine.awMemory[2] = QSS;
    ArmWatchdog();
    bool waitingShown = false;
    QTimer::singleShot(30, m_view.get(), [&] {
        // The second lamp row shows the input word while it waits.
        waitingShown = g_machine.RUN && g_machine.PC == 0 && CellShows(CELL_OP4 + 1, CZintalView::IMG_LAMP_ORANGE);
        m_tty->OnChar('Z');
    });
    Click(CELL_START);
    ASSERT_FALSE(m_bWatchdogFired);
    EXPECT_TRUE(waitingShown);
    EXPECT_EQ(g_machine.AC, 'Z');
    EXPECT_EQ(g_machine.PC, 2);
}

TEST_F(Running, StopEndsTheWaitForAKey)
{
    g_machine.awMemory[0] = TTY_READ;
    ArmWatchdog();
    QTimer::singleShot(30, m_view.get(), [&] { Click(CELL_STOP); });
    Click(CELL_START);
    ASSERT_FALSE(m_bWatchdogFired);
    EXPECT_FALSE(g_machine.RUN);
    EXPECT_EQ(g_machine.PC, 1);
    EXPECT_EQ(g_machine.byTtyInBuffer, 0);
}
