// The machine run from the panel: a program deposited through the switches
// and run to its halt, single instructions under ICSP, STOP on a running
// machine, the lamps while it runs and when it stops, an open menu holding
// it, typed keys reaching a program that polls or waits for them, and the
// keys still queued when a STOP or a GRES comes. Every run is guarded by a
// watchdog that clears RUN, so a fault fails the test instead of hanging it.
#include <QMenu>

#include "PanelFixture.h"
#include "machine/Executor.h"

using Running = PanelTest;

namespace {
constexpr WORD LDA = 0x0800, ADD = 0x1000, STA = 0x3800, B = 0x4000, ISZ = 0x5000, QSS = 0x6F00;
constexpr WORD TTY_READ = 0x7062;    // teletype input: ready off, read step (waits for a key)
constexpr WORD TTY_TAKE = 0x7064;    // teletype input: AC |= the byte
constexpr WORD TTY_SKIP = 0x7061;    // teletype input: skip when ready
constexpr WORD TTY_CLEAR_TAKE = 0x7074;   // AC := the byte, ready off
constexpr WORD TTY_PRINT = 0x7086;   // teletype output: print AC's low byte

// A count that never ends and cannot wrap in any test's time: 32 bits in
// the words at 0x20 (low) and 0x21 (high).
void LoadEndlessCount()
{
    const WORD program[] = {ISZ | 0x20, B | 0, ISZ | 0x21, B | 0};
    std::copy(std::begin(program), std::end(program), g_machine.awMemory);
}
std::uint32_t EndlessCount()
{
    return std::uint32_t(g_machine.awMemory[0x21]) << 16 | g_machine.awMemory[0x20];
}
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
    EXPECT_TRUE(PanelShowsTheMachine());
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
    LoadEndlessCount();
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
    EXPECT_GT(EndlessCount(), 100u);   // it did run
    EXPECT_TRUE(CellShows(CELL_RUN, CZintalView::IMG_LAMP_OFF));
    EXPECT_TRUE(CellShows(CELL_STOP, CZintalView::IMG_WHITE_RING));
    // The display shows MB as the machine left it, and every other lamp too.
    EXPECT_TRUE(PanelShowsTheMachine());
}

// The lamps are drawn when the window is served: whenever an event is
// handled during a run, the panel shows the machine as it stands then.
TEST_F(Running, LampsShowTheMachineAtEachDispatch)
{
    LoadEndlessCount();
    g_machine.nKnob = 2;   // MB: most of the display changes with the count
    ArmWatchdog();
    int looks = 0, shown = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, m_view.get(), [&] {
        shown += PanelShowsTheMachine() ? 1 : 0;
        if (++looks == 10)
            Click(CELL_STOP);
    });
    ticker.start(3);
    Click(CELL_START);
    ASSERT_FALSE(m_bWatchdogFired);
    EXPECT_EQ(shown, 10);
    EXPECT_TRUE(PanelShowsTheMachine());
}

// A menu of the menu bar or a context menu runs in the loop that opened it,
// here the run loop's dispatch: while it is open the machine holds, and it
// goes on when the menu closes.
TEST_F(Running, OpenMenuHoldsTheMachineUntilItCloses)
{
    LoadEndlessCount();
    ArmWatchdog();
    QMenu menu;
    menu.addAction(QStringLiteral("Item"));
    std::uint32_t atOpen = 0, atClose = 0, afterClose = 0;
    WORD pcAtOpen = 0, pcAtClose = 0;
    int ticksWhileOpen = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, m_view.get(), [&] {
        if (!menu.isVisible() || ++ticksWhileOpen < 5)
            return;
        atClose = EndlessCount();
        pcAtClose = g_machine.PC;
        menu.close();
        ticker.stop();
        QTimer::singleShot(20, m_view.get(), [&] {
            afterClose = EndlessCount();
            Click(CELL_STOP);
        });
    });
    QTimer::singleShot(20, m_view.get(), [&] {
        atOpen = EndlessCount();
        pcAtOpen = g_machine.PC;
        menu.popup(Viewport()->mapToGlobal(QPoint(10, 10)));
        ticker.start(5);
    });
    Click(CELL_START);
    ASSERT_FALSE(m_bWatchdogFired);
    EXPECT_EQ(ticksWhileOpen, 5);
    EXPECT_GT(atOpen, 0u);
    EXPECT_EQ(atClose, atOpen);
    EXPECT_EQ(pcAtClose, pcAtOpen);
    EXPECT_GT(afterClose, atClose);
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

// Keys typed faster than a program takes them, all handled in one batch of
// events: each reaches the machine at a dispatch of its own, so a program
// that polls for its keys, or waits for them, echoes every one in order.
// The console shows them as typed, then the program's echo.
struct EchoCase {
    const char* name;
    std::vector<WORD> program;
    friend void PrintTo(const EchoCase& c, std::ostream* os) { *os << c.name; }
};

class TypedBurst : public PanelTest, public ::testing::WithParamInterface<EchoCase> {};

TEST_P(TypedBurst, ReachesTheProgramWholeAndInOrder)
{
    const std::vector<WORD>& program = GetParam().program;
    std::copy(program.begin(), program.end(), g_machine.awMemory);
    const QString burst = QStringLiteral("The quick brown fox jumps over the lazy dog 0123456789");
    ArmWatchdog();
    QTimer::singleShot(20, m_view.get(), [&] {
        for (QChar c : burst)
            QCoreApplication::postEvent(m_tty.get(), new QKeyEvent(QEvent::KeyPress, c.toUpper().unicode(),
                                                                    Qt::NoModifier, QString(c)));
    });
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, m_view.get(), [&] {
        if (m_tty->toPlainText().size() >= 2 * burst.size())
            Click(CELL_STOP);
    });
    poll.start(10);
    Click(CELL_START);
    ASSERT_FALSE(m_bWatchdogFired);
    EXPECT_EQ(m_tty->toPlainText(), burst + burst);
    EXPECT_EQ(m_view->KeysWaiting(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Running, TypedBurst,
    ::testing::Values(EchoCase{"polling", {TTY_SKIP, B | 0, TTY_CLEAR_TAKE, TTY_PRINT, B | 0}},
                      EchoCase{"waiting", {TTY_READ, TTY_CLEAR_TAKE, TTY_PRINT, B | 0}}),
    [](const ::testing::TestParamInfo<EchoCase>& info) { return std::string(info.param.name); });

// Keys still queued when a click ends the run. At STOP they arrive as if
// typed then, each replacing the last, which stays in the buffer with IOI
// lit. At GRES they arrive before the reset acts, as they would have after
// a pause before the click: the last key is in the buffer and IOI is dark.
struct RunEndCase {
    const char* name;
    int cell;
    BYTE byIoReady;
    CZintalView::PanelImage ioiLamp;
    bool bReset;
};

class KeysStillWaiting : public PanelTest, public ::testing::WithParamInterface<RunEndCase> {};

TEST_P(KeysStillWaiting, ArriveBeforeTheClickThatEndsTheRunActs)
{
    const RunEndCase& c = GetParam();
    g_machine.awMemory[0] = B | 0;   // takes no key
    ArmWatchdog();
    std::size_t waiting = 0;
    BYTE bufferMeanwhile = 0;
    QTimer::singleShot(20, m_view.get(), [&] {
        m_tty->OnChar('a');
        m_tty->OnChar('b');
        m_tty->OnChar('c');
        waiting = m_view->KeysWaiting();
        bufferMeanwhile = g_machine.byTtyInBuffer;
        Click(c.cell);
    });
    Click(CELL_START);
    ASSERT_FALSE(m_bWatchdogFired);
    EXPECT_EQ(waiting, 3u);          // none reached the machine within the batch
    EXPECT_EQ(bufferMeanwhile, 0);
    EXPECT_FALSE(g_machine.RUN);
    if (c.bReset) {
        EXPECT_EQ(g_machine.nMajorState, MS_RESET);
    }
    EXPECT_EQ(m_view->KeysWaiting(), 0u);
    EXPECT_EQ(g_machine.byTtyInBuffer, 'c');   // each replaced the one before
    EXPECT_EQ(g_machine.byIoReady, c.byIoReady);
    EXPECT_TRUE(CellShows(CELL_IOI, c.ioiLamp));
    EXPECT_EQ(m_tty->toPlainText(), QStringLiteral("abc"));
}

INSTANTIATE_TEST_SUITE_P(
    Running, KeysStillWaiting,
    ::testing::Values(RunEndCase{"Stop", CELL_STOP, 1 << (IO_TTY_IN - 1), CZintalView::IMG_LAMP_BLUE, false},
                      RunEndCase{"Gres", CELL_GRES, 0, CZintalView::IMG_LAMP_OFF, true}),
    [](const ::testing::TestParamInfo<RunEndCase>& info) { return std::string(info.param.name); });

// A STOP and a START handled in one dispatch: the START runs a loop inside
// the stopped one (here a single instruction, ICSP being latched). The keys
// queued before them stay queued while the outer loop lives, and arrive as
// if typed when it ends, as at any STOP.
TEST_F(Running, StopAndStartInOneDispatchHandTheKeysOverWhenTheOuterLoopEnds)
{
    g_machine.awMemory[0] = B | 0;   // takes no key
    ArmWatchdog();
    std::size_t waitingAfterInnerRun = 0;
    bool innerRan = false;
    QTimer::singleShot(20, m_view.get(), [&] {
        m_tty->OnChar('a');
        m_tty->OnChar('b');
        m_tty->OnChar('c');
        Click(CELL_STOP);
        Click(CELL_ICSP);
        Click(CELL_START);   // the inner loop: one instruction
        innerRan = !g_machine.RUN;
        waitingAfterInnerRun = m_view->KeysWaiting();
    });
    Click(CELL_START);
    ASSERT_FALSE(m_bWatchdogFired);
    EXPECT_TRUE(innerRan);
    EXPECT_EQ(waitingAfterInnerRun, 3u);
    EXPECT_EQ(m_view->KeysWaiting(), 0u);
    EXPECT_EQ(g_machine.byTtyInBuffer, 'c');
    EXPECT_EQ(g_machine.byIoReady, 1 << (IO_TTY_IN - 1));
    EXPECT_TRUE(CellShows(CELL_IOI, CZintalView::IMG_LAMP_BLUE));
}
