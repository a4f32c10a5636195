// The panel worked by real clicks at the cells' places.
#include "PanelFixture.h"
#include "machine/Executor.h"
#include "res/resource.h"

using Mouse = PanelTest;

TEST_F(Mouse, DataSwitchesToggleAndBuildTheSwitchRegister)
{
    // Switch 0 is the register's top bit, so setting it gives 0x8000; its lamp lights orange and
    // the switch shows beige.
    Click(CELL_SWITCH0);
    EXPECT_TRUE(g_machine.abDataSwitch[0]);
    EXPECT_EQ(g_machine.wSwitchRegister, 0x8000);
    EXPECT_TRUE(CellShows(CELL_SWITCH0, CZintalView::IMG_BEIGE));
    EXPECT_TRUE(CellShows(CELL_SWITCH_LAMP0, CZintalView::IMG_LAMP_ORANGE));
    Click(CELL_SWITCH0);
    EXPECT_FALSE(g_machine.abDataSwitch[0]);
    EXPECT_EQ(g_machine.wSwitchRegister, 0);
    // The register read back equals the value set, so switch i stands for bit 15 - i.
    SetSwitches(0xFFFF);
    EXPECT_EQ(g_machine.wSwitchRegister, 0xFFFF);
    SetSwitches(0x0C01);
    EXPECT_EQ(g_machine.wSwitchRegister, 0x0C01);
}

TEST_F(Mouse, AClickOnNothingRebuildsTheRegisterOnly)
{
    g_machine.abDataSwitch[1] = TRUE;   // set behind the panel's back
    // (5, 5) lies outside every cell, which all start at 20 or more, yet the click still rebuilds
    // the register from the switches: switch 1 gives 0x4000, with no sound.
    ClickAt({5, 5});
    EXPECT_EQ(g_machine.wSwitchRegister, 0x4000);
    EXPECT_TRUE(m_sounds.empty());
    EXPECT_TRUE(CellShows(CELL_SWITCH0 + 1, CZintalView::IMG_BEIGE));
}

TEST_F(Mouse, RdmExaminesAndSteps)
{
    g_machine.PC = 5;
    g_machine.awMemory[5] = 0xABCD;
    // RDM puts PC in MA, reads that word into MB, then advances PC.
    Click(CELL_RDM);
    EXPECT_EQ(g_machine.MA, 5);
    EXPECT_EQ(g_machine.MB, 0xABCD);
    EXPECT_EQ(g_machine.PC, 6);
    EXPECT_FALSE(g_machine.bRdmHeld);   // released again

    // At 0xFFFF, PC wraps to 0, MB reads 0 and ADE stays off.
    g_machine.PC = 0xFFFF;
    Click(CELL_RDM);
    EXPECT_EQ(g_machine.MA, 0xFFFF);
    EXPECT_EQ(g_machine.MB, 0);
    EXPECT_EQ(g_machine.PC, 0);
    EXPECT_FALSE(g_machine.ADE);
}

TEST_F(Mouse, WrmDepositsUpTo4095ThenSetsAde)
{
    SetSwitches(0x1234);
    // Address 4095 takes the deposit normally; at 4096 the word is not stored, MB reads 0 and ADE
    // lights.
    g_machine.PC = 4095;
    Click(CELL_WRM);
    EXPECT_EQ(g_machine.awMemory[4095], 0x1234);
    EXPECT_EQ(g_machine.MB, 0x1234);
    EXPECT_EQ(g_machine.MA, 4095);
    EXPECT_EQ(g_machine.PC, 4096);
    EXPECT_FALSE(g_machine.ADE);

    Click(CELL_WRM);
    EXPECT_EQ(g_machine.awMemory[4096], 0);
    EXPECT_TRUE(g_machine.ADE);
    EXPECT_EQ(g_machine.MB, 0);
    EXPECT_EQ(g_machine.MA, 4096);
    EXPECT_EQ(g_machine.PC, 4097);
    EXPECT_TRUE(CellShows(CELL_ADE, CZintalView::IMG_LAMP_RED));

    // Beyond the memory array altogether nothing is read or written.
    g_machine.PC = 0xFFFF;
    // PC wraps from 0xFFFF to 0, as with RDM.
    Click(CELL_WRM);
    EXPECT_EQ(g_machine.MB, 0);
    EXPECT_EQ(g_machine.PC, 0);
}

TEST_F(Mouse, SetpcTakesTheSwitchRegister)
{
    SetSwitches(0x0C01);
    // SETPC copies the switch register into PC.
    Click(CELL_SETPC);
    EXPECT_EQ(g_machine.PC, 0x0C01);
}

TEST_F(Mouse, GresIsALampTestWhileHeldAndResetsTheFlags)
{
    MachineState& m = g_machine;
    // Every flag and a few registers are set, so the release can be shown to clear only the flags,
    // the I/O ready bits and the major state.
    m.RUN = m.CAR = m.IM = m.MPE = m.ADE = m.TRP = TRUE;
    m.byIoReady = 0x0F;
    m.nMajorState = MS_EX2;
    m.PC = 0x0123;
    m.AC = 0x4567;
    m.ICSP = TRUE;
    m.wLastOp = 13;
    // While GRES is held, every lamp from FET through SFSP_LAMP shows lit, as a lamp test.
    Press(CELL_GRES);
    EXPECT_TRUE(m.bGresHeld);
    for (int cell = CELL_FET; cell <= CELL_SFSP_LAMP; ++cell)
        EXPECT_FALSE(CellShows(cell, CZintalView::IMG_LAMP_OFF)) << cell;
    Release(CELL_GRES);
    EXPECT_FALSE(m.bGresHeld);
    EXPECT_FALSE(m.RUN || m.CAR || m.IM || m.MPE || m.ADE || m.TRP);
    EXPECT_EQ(m.byIoReady, 0);
    EXPECT_EQ(m.nMajorState, MS_RESET);
    EXPECT_EQ(m.PC, 0x0123);
    EXPECT_EQ(m.AC, 0x4567);
    EXPECT_TRUE(m.ICSP);
    for (int cell = 0; cell <= 6; ++cell)
        EXPECT_TRUE(CellShows(cell, CZintalView::IMG_LAMP_OFF)) << cell;
    // DISPLAY15 shows bit 15, so DISPLAY15 + 7 shows bit 8, which is set in 0x0123.
    EXPECT_TRUE(CellShows(CELL_DISPLAY15 + 7, CZintalView::IMG_LAMP_ORANGE));   // PC bit 8 still shown
}

TEST_F(Mouse, StopLatchesFlipAndLight)
{
    Click(CELL_ICSP);
    Click(CELL_SFSP);
    EXPECT_TRUE(g_machine.ICSP);
    EXPECT_TRUE(g_machine.SFSP);
    EXPECT_TRUE(CellShows(CELL_ICSP_LAMP, CZintalView::IMG_LAMP_ORANGE));
    EXPECT_TRUE(CellShows(CELL_ICSP, CZintalView::IMG_WHITE));
    Click(CELL_SFSP);
    EXPECT_FALSE(g_machine.SFSP);
    EXPECT_TRUE(CellShows(CELL_SFSP_LAMP, CZintalView::IMG_LAMP_OFF));
}

TEST_F(Mouse, ButtonsShowPressedUntilTheRelease)
{
    // A held button shows white, and its ringed picture returns on release.
    Press(CELL_STOP);
    EXPECT_TRUE(CellShows(CELL_STOP, CZintalView::IMG_WHITE));
    // Released anywhere on the view.
    QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_TRUE(CellShows(CELL_STOP, CZintalView::IMG_WHITE_RING));

    // Through the window, as the window system delivers them: the press
    // holds the mouse, so a release beyond the window's edge comes here as
    // well and ends the lamp test; nothing stays drawn pressed.
    QWindow* window = m_view->window()->windowHandle();
    // The GRES centre is mapped into window coordinates, so the events pass through the window as
    // the system delivers them.
    const QPoint gres = Viewport()->mapTo(m_view->window(), ToViewport(Centre(CELL_GRES)));
    QTest::mousePress(window, Qt::LeftButton, {}, gres);
    ASSERT_TRUE(g_machine.bGresHeld);
    ASSERT_TRUE(CellShows(CELL_FET, CZintalView::IMG_LAMP_BLUE));
    // (-40, -40) lies beyond the window's top-left corner.
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(-40, -40));
    EXPECT_FALSE(g_machine.bGresHeld);
    EXPECT_TRUE(CellShows(CELL_GRES, CZintalView::IMG_BEIGE_RING));
    EXPECT_TRUE(CellShows(CELL_FET, CZintalView::IMG_LAMP_OFF));
}

TEST_F(Mouse, AReleaseOutsideAfterAKnobClickStillEndsThePress)
{
    // The knob holds the mouse after its click; the move to GRES gives it
    // back, but the press takes it again and keeps it through a move with
    // the button down, so the release beyond the window's edge still
    // reaches the view.
    QWindow* window = m_view->window()->windowHandle();
    auto inWindow = [&](QPoint logical) { return Viewport()->mapTo(m_view->window(), ToViewport(logical)); };
    const RECT& knob = m_view->ControlRect(CELL_KNOB);
    // left + 22 lies in the middle zone (19 to 27), so the knob does not turn, but the click still
    // takes the mouse.
    QTest::mouseClick(window, Qt::LeftButton, {}, inWindow({knob.left + 22, Centre(CELL_KNOB).y()}));
    ASSERT_EQ(QWidget::mouseGrabber(), Viewport());
    QTest::mousePress(window, Qt::LeftButton, {}, inWindow(Centre(CELL_GRES)));
    ASSERT_TRUE(g_machine.bGresHeld);
    QTest::mouseMove(window, inWindow(Centre(CELL_GRES) + QPoint(0, 8)));
    EXPECT_EQ(QWidget::mouseGrabber(), Viewport());
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(-40, -40));
    EXPECT_FALSE(g_machine.bGresHeld);
    EXPECT_TRUE(CellShows(CELL_FET, CZintalView::IMG_LAMP_OFF));
    // The release outside gives the mouse back.
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

TEST_F(Mouse, StartWhileRunningOnlyShowsThePress)
{
    g_machine.RUN = TRUE;   // a run loop further out
    g_machine.PC = 7;
    // During a run, the press only records the hold and draws the button; PC is untouched.
    Press(CELL_START);
    EXPECT_TRUE(g_machine.bStartHeld);
    EXPECT_EQ(g_machine.PC, 7);
    EXPECT_TRUE(CellShows(CELL_START, CZintalView::IMG_WHITE));
    Release(CELL_START);
    // The release neither stops nor restarts the run.
    EXPECT_TRUE(g_machine.RUN);
}

TEST_F(Mouse, LockedPanelIgnoresTheButtonsOnly)
{
    // The left key locks the panel and is drawn horizontal.
    Click(CELL_LEFT_KEY);
    ASSERT_TRUE(g_machine.bPanelLocked);
    EXPECT_TRUE(CellShows(CELL_LEFT_KEY, CZintalView::IMG_KEY_HORIZONTAL));
    m_sounds.clear();
    // A byte copy of the whole machine state catches any change made by the locked buttons, ICSP
    // through START.
    std::vector<char> before(sizeof g_machine);
    std::memcpy(before.data(), &g_machine, sizeof g_machine);
    for (int cell = CELL_ICSP; cell <= CELL_START; ++cell)
        Click(cell);
    EXPECT_TRUE(m_sounds.empty());
    EXPECT_EQ(std::memcmp(before.data(), &g_machine, sizeof g_machine), 0);

    // Switches and the knob still work while locked.
    Click(CELL_SWITCH0 + 2);
    EXPECT_TRUE(g_machine.abDataSwitch[2]);
    // The right zone turns the knob one step up, to 1 here.
    ClickAt({m_view->ControlRect(CELL_KNOB).right - 2, Centre(CELL_KNOB).y()});
    EXPECT_EQ(g_machine.nKnob, 1);
    Click(CELL_LEFT_KEY);
    EXPECT_FALSE(g_machine.bPanelLocked);
    g_machine.RUN = TRUE;
    Click(CELL_STOP);
    EXPECT_FALSE(g_machine.RUN);
}

TEST_F(Mouse, KnobTurnsByZoneAndStopsAtItsEnds)
{
    const RECT& knob = m_view->ControlRect(CELL_KNOB);
    const int y = Centre(CELL_KNOB).y();
    // Offsets from the knob's left edge: 19 | 9 | 18 pixels.
    const struct { int dx; int from; int to; bool sound; } cases[] = {
        {0, 2, 1, true},   {18, 2, 1, true},  {19, 2, 2, false}, {27, 2, 2, false},
        {28, 2, 3, true},  {45, 2, 3, true},  {0, 0, 0, false},  {45, 4, 4, false},
    };
    // Worked examples from 2: dx 18 turns down to 1 with a sound, dx 19 and 27 leave it alone, and
    // dx 28 turns it up to 3; a stop at 0 or at 4 stays where it is, silently.
    for (const auto& c : cases) {
        g_machine.nKnob = c.from;
        m_sounds.clear();
        ClickAt({knob.left + c.dx, y});
        EXPECT_EQ(g_machine.nKnob, c.to) << c.dx << " from " << c.from;
        EXPECT_EQ(m_sounds.size(), c.sound ? 1u : 0u) << c.dx << " from " << c.from;
        // The knob's picture is IMG_KNOB_PC offset by its position.
        EXPECT_TRUE(CellShows(CELL_KNOB, CZintalView::PanelImage(CZintalView::IMG_KNOB_PC + c.to)));
        // Every knob click takes the mouse until it leaves the knob.
        EXPECT_EQ(QWidget::mouseGrabber(), Viewport()) << c.dx;
        // Moving 5 pixels left of the knob gives the mouse back.
        MoveTo({knob.left - 5, y});
        EXPECT_EQ(QWidget::mouseGrabber(), nullptr) << c.dx;
    }

    // Through the window the mouse stays taken after the release as well,
    // and a move off the knob gives it back.
    QWindow* window = m_view->window()->windowHandle();
    auto inWindow = [&](QPoint logical) { return Viewport()->mapTo(m_view->window(), ToViewport(logical)); };
    g_machine.nKnob = 1;
    QTest::mouseClick(window, Qt::LeftButton, {}, inWindow({knob.right - 2, y}));
    EXPECT_EQ(g_machine.nKnob, 2);
    EXPECT_EQ(QWidget::mouseGrabber(), Viewport());
    QTest::mouseMove(window, inWindow({knob.left + 2, y}));
    EXPECT_EQ(QWidget::mouseGrabber(), Viewport());
    // The left zone's turning cursor has its hot spot at (8, 9).
    EXPECT_EQ(Viewport()->cursor().hotSpot(), QPoint(8, 9));
    QTest::mouseMove(window, inWindow({knob.left - 5, y}));
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    // Leaving the knob restores the arrow.
    EXPECT_EQ(Viewport()->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(Mouse, KnobShowsTurningCursorsOverItsZones)
{
    const RECT& knob = m_view->ControlRect(CELL_KNOB);
    const int y = Centre(CELL_KNOB).y();
    // Hot spots tell the cursors apart: (8, 9) over the left zone and (13, 8) over the right, with
    // the arrow over the middle.
    MoveTo({knob.left + 2, y});
    EXPECT_EQ(Viewport()->cursor().hotSpot(), QPoint(8, 9));
    MoveTo({knob.right - 2, y});
    EXPECT_EQ(Viewport()->cursor().hotSpot(), QPoint(13, 8));
    MoveTo({knob.left + 22, y});
    EXPECT_EQ(Viewport()->cursor().shape(), Qt::ArrowCursor);
    MoveTo({knob.left + 2, y});
    MoveTo({10, 10});
    EXPECT_EQ(Viewport()->cursor().shape(), Qt::ArrowCursor);
    // A click at a stop still shows the turning cursor.
    g_machine.nKnob = 0;
    // At stop 0 the left-zone click turns nothing, yet the turning cursor stays.
    ClickAt({knob.left + 2, y});
    EXPECT_EQ(Viewport()->cursor().hotSpot(), QPoint(8, 9));
}

TEST_F(Mouse, DoubleClickActsOnce)
{
    const QPoint p = ToViewport(Centre(CELL_SWITCH0 + 4));
    // After a click, the double-click and a stray release at the same point leave switch 4 on,
    // with a single ON sound.
    QTest::mouseClick(Viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(Viewport(), Qt::LeftButton, {}, p);
    QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, p);
    EXPECT_TRUE(g_machine.abDataSwitch[4]);
    EXPECT_EQ(m_sounds, std::vector<int>{IDR_WAVE_ON});

    // The same through the window: the second press of a quick pair is
    // taken for a double-click and does nothing.
    QWindow* window = m_view->window()->windowHandle();
    // The pair's first press toggles switch 4 back off, with the OFF sound.
    QTest::mouseDClick(window, Qt::LeftButton, {}, Viewport()->mapTo(m_view->window(), p));
    EXPECT_FALSE(g_machine.abDataSwitch[4]);
    EXPECT_EQ(m_sounds, (std::vector<int>{IDR_WAVE_ON, IDR_WAVE_OFF}));
}
