// The painters, checked on the rendered surface: each lamp in its colour by
// the lamp rule, the lamp test, faces, knob and keys, and change-only copies.
#include <QPaintEvent>

#include "PanelFixture.h"
#include "machine/Executor.h"

using Painters = PanelTest;
using PI = CZintalView::PanelImage;

namespace {

// The colour each of the 57 lamps lights in, by cell.
PI LampColour(int cell)
{
    // Red is kept for MPE and ADE, and blue for the thirteen cells listed next. Any other cell
    // from CELL_FET to CELL_SFSP_LAMP falls to orange. That covers the display, the operation
    // lamps and the switch lamps, so a new lamp cell counts as orange unless it is listed here.
    switch (cell) {
    case CELL_MPE:
    case CELL_ADE:
        return CZintalView::IMG_LAMP_RED;
    case CELL_FET: case CELL_IND: case CELL_EX1: case CELL_EX2: case CELL_MAN: case CELL_INT: case CELL_DSC:
    case CELL_IM: case CELL_TRP: case CELL_IOI: case CELL_MP1: case CELL_MP0: case CELL_RUN:
        return CZintalView::IMG_LAMP_BLUE;
    default:
        return CZintalView::IMG_LAMP_ORANGE;
    }
}

}  // namespace

TEST_F(Painters, AtStartEveryLampIsDarkAndEveryControlAtRest)
{
    // The lamp loops assume that every lamp has a cell number between CELL_FET and CELL_SFSP_LAMP
    // inclusive.
    for (int cell = CELL_FET; cell <= CELL_SFSP_LAMP; ++cell)
        EXPECT_TRUE(CellShows(cell, CZintalView::IMG_LAMP_OFF)) << cell;
    // The switches alternate colour in groups of four: i / 4 is 0 for switches 0 to 3 (beige), 1
    // for 4 to 7 (white), 2 for 8 to 11 (beige) and 3 for 12 to 15 (white).
    for (int i = 0; i < 16; ++i)
        EXPECT_TRUE(CellShows(CELL_SWITCH0 + i, (i / 4) % 2 == 0 ? CZintalView::IMG_BEIGE_RING
                                                                  : CZintalView::IMG_WHITE_RING))
            << i;
    // These are the faces of the eight buttons from CELL_ICSP onward at rest. Each has its ring;
    // the test of held faces below shows the same colours without one.
    const PI buttons[8] = {CZintalView::IMG_WHITE_RING, CZintalView::IMG_WHITE_RING, CZintalView::IMG_WHITE_RING,
                           CZintalView::IMG_BEIGE_RING, CZintalView::IMG_WHITE_RING, CZintalView::IMG_BEIGE_RING,
                           CZintalView::IMG_WHITE_RING, CZintalView::IMG_WHITE_RING};
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(CellShows(CELL_ICSP + i, buttons[i])) << i;
    // The knob images are consecutive by position: nKnob 2 shows IMG_KNOB_PC + 2 below, so
    // position 0 is IMG_KNOB_PC itself.
    EXPECT_TRUE(CellShows(CELL_KNOB, CZintalView::IMG_KNOB_PC));
    // The left key lies horizontal once bPanelLocked is set, as the tests below check.
    EXPECT_TRUE(CellShows(CELL_LEFT_KEY, CZintalView::IMG_KEY_VERTICAL));
    EXPECT_TRUE(CellShows(CELL_RIGHT_KEY, CZintalView::IMG_KEY_HORIZONTAL));
    EXPECT_EQ(g_machine.bSound, 1);
    EXPECT_EQ(g_machine.bRightKey, 1);
    EXPECT_EQ(g_machine.awMemory[kMemoryStorage - 1], 0);
}

TEST_F(Painters, EachLampLightsInItsColourFromItsValue)
{
    MachineState& m = g_machine;
    // Each case sets fields of a freshly reset machine and names the only lamps that may light.
    // wLastOp 13 is binary 01101, so it lights OP3, OP2 and OP0. The display runs from bit 15 at
    // CELL_DISPLAY15 to bit 0 at CELL_DISPLAY0, so PC 0x8001 lights both ends. AC 0x4002 on knob
    // position 3 lights their inner neighbours, bits 14 and 1. With the knob at 0, AC 0xFFFF
    // lights nothing, and position 4 stays dark even with PC all ones.
    const struct {
        const char* name;
        void (*set)(MachineState&);
        std::vector<int> lit;
    } cases[] = {
        {"FET", [](MachineState& s) { s.nMajorState = MS_FET; }, {CELL_FET}},
        {"DSC", [](MachineState& s) { s.nMajorState = MS_DSC; }, {CELL_DSC}},
        {"MAN", [](MachineState& s) { s.nMajorState = MS_MAN; }, {CELL_MAN}},
        {"operate 13", [](MachineState& s) { s.wLastOp = 13; }, {CELL_OP3, CELL_OP2, CELL_OP0}},
        {"I and M", [](MachineState& s) { s.bLastQ = 0x400; s.bLastP = 0x200; }, {CELL_I, CELL_M}},
        {"CAR", [](MachineState& s) { s.CAR = 1; }, {CELL_CAR}},
        {"IM", [](MachineState& s) { s.IM = 1; }, {CELL_IM}},
        {"MPE", [](MachineState& s) { s.MPE = 1; }, {CELL_MPE}},
        {"ADE", [](MachineState& s) { s.ADE = 1; }, {CELL_ADE}},
        {"TRP", [](MachineState& s) { s.TRP = 1; }, {CELL_TRP}},
        {"IOI from any ready bit", [](MachineState& s) { s.byIoReady = 8; }, {CELL_IOI}},
        {"MP1 MP0", [](MachineState& s) { s.MP1 = s.MP0 = 1; }, {CELL_MP1, CELL_MP0}},
        {"PC on the display", [](MachineState& s) { s.PC = 0x8001; }, {CELL_DISPLAY15, CELL_DISPLAY0}},
        {"AC hidden by the knob", [](MachineState& s) { s.AC = 0xFFFF; }, {}},
        {"AC shown", [](MachineState& s) { s.AC = 0x4002; s.nKnob = 3; }, {CELL_DISPLAY15 + 1, CELL_DISPLAY0 - 1}},
        {"EC shown: dark", [](MachineState& s) { s.PC = 0xFFFF; s.nKnob = 4; }, {}},
        {"RUN", [](MachineState& s) { s.RUN = 1; }, {CELL_RUN}},
        {"switch lamps", [](MachineState& s) { s.abDataSwitch[0] = s.abDataSwitch[15] = 1; },
         {CELL_SWITCH_LAMP0, CELL_SWITCH_LAMP0 + 15}},
        {"stop latches", [](MachineState& s) { s.ICSP = s.SFSP = 1; }, {CELL_ICSP_LAMP, CELL_SFSP_LAMP}},
    };
    for (const auto& c : cases) {
        // Resetting before each case keeps the fields of one case from lighting lamps in the next.
        InitMachineState();
        c.set(m);
        // Each test here draws and then flushes before it reads the surface through CellShows.
        m_view->DrawAllCells();
        m_view->FlushCells();
        for (int cell = CELL_FET; cell <= CELL_SFSP_LAMP; ++cell) {
            const bool lit = std::find(c.lit.begin(), c.lit.end(), cell) != c.lit.end();
            EXPECT_TRUE(CellShows(cell, lit ? LampColour(cell) : CZintalView::IMG_LAMP_OFF))
                << c.name << ": cell " << cell;
        }
    }
}

TEST_F(Painters, StateLampsRebuildTheirLatches)
{
    g_machine.nMajorState = MS_EX1;
    g_machine.abStateLamp[0] = TRUE;   // stale
    // The latches are rebuilt from nMajorState: the stale entry 0 is cleared, and only index 7 -
    // MS_EX1 is set.
    m_view->DrawStateLamps();
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(g_machine.abStateLamp[i], i == 7 - MS_EX1 ? TRUE : FALSE) << i;
    // MS_RESET sets none of the seven latches.
    g_machine.nMajorState = MS_RESET;
    m_view->DrawStateLamps();
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(g_machine.abStateLamp[i], FALSE) << i;
}

TEST_F(Painters, GresHeldLightsAllFiftySevenLamps)
{
    MachineState& m = g_machine;
    // While GRES is held, every lamp lights in its own colour whatever the machine holds. The
    // fields set below check that the other controls still follow their own state.
    m.bGresHeld = TRUE;
    m.abDataSwitch[3] = TRUE;
    m.nKnob = 2;
    m.bPanelLocked = TRUE;
    m_view->DrawAllCells();
    m_view->FlushCells();
    for (int cell = CELL_FET; cell <= CELL_SFSP_LAMP; ++cell)
        EXPECT_TRUE(CellShows(cell, LampColour(cell))) << cell;
    // Only GRES's own face follows the test; the rest show their own state.
    EXPECT_TRUE(CellShows(CELL_GRES, CZintalView::IMG_BEIGE));
    EXPECT_TRUE(CellShows(CELL_START, CZintalView::IMG_WHITE_RING));
    EXPECT_TRUE(CellShows(CELL_SWITCH0, CZintalView::IMG_BEIGE_RING));
    // Switch 3 is set, so it shows the face without its ring.
    EXPECT_TRUE(CellShows(CELL_SWITCH0 + 3, CZintalView::IMG_BEIGE));
    EXPECT_TRUE(CellShows(CELL_KNOB, PI(CZintalView::IMG_KNOB_PC + 2)));
    // The left key is horizontal because bPanelLocked is set.
    EXPECT_TRUE(CellShows(CELL_LEFT_KEY, CZintalView::IMG_KEY_HORIZONTAL));
    m.bGresHeld = FALSE;
    m_view->DrawAllCells();
    m_view->FlushCells();
    // Once GRES is released, the lamps return to the machine. Switch lamp 3 stays lit because
    // abDataSwitch[3] is set.
    EXPECT_TRUE(CellShows(CELL_FET, CZintalView::IMG_LAMP_OFF));
    EXPECT_TRUE(CellShows(CELL_SWITCH_LAMP0 + 3, CZintalView::IMG_LAMP_ORANGE));
}

TEST_F(Painters, FacesKnobAndKeysFollowTheirFields)
{
    MachineState& m = g_machine;
    for (int i = 0; i < 16; ++i)
        m.abDataSwitch[i] = TRUE;
    // These six fields set six of the eight buttons. The faces at offsets 1 and 5 keep their rings
    // below because no field here sets them.
    m.ICSP = m.bRdmHeld = m.bWrmHeld = m.bStopHeld = m.bSetpcHeld = m.bStartHeld = TRUE;
    m.nKnob = 4;
    m.bPanelLocked = TRUE;
    m_view->DrawAllCells();
    m_view->FlushCells();
    for (int i = 0; i < 16; ++i)
        EXPECT_TRUE(CellShows(CELL_SWITCH0 + i, (i / 4) % 2 == 0 ? CZintalView::IMG_BEIGE : CZintalView::IMG_WHITE));
    const PI buttons[8] = {CZintalView::IMG_WHITE, CZintalView::IMG_WHITE_RING, CZintalView::IMG_WHITE,
                           CZintalView::IMG_BEIGE, CZintalView::IMG_WHITE,      CZintalView::IMG_BEIGE_RING,
                           CZintalView::IMG_WHITE, CZintalView::IMG_WHITE};
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(CellShows(CELL_ICSP + i, buttons[i])) << i;
    EXPECT_TRUE(CellShows(CELL_KNOB, PI(CZintalView::IMG_KNOB_PC + 4)));
    EXPECT_TRUE(CellShows(CELL_LEFT_KEY, CZintalView::IMG_KEY_HORIZONTAL));
    EXPECT_TRUE(CellShows(CELL_RIGHT_KEY, CZintalView::IMG_KEY_HORIZONTAL));
}

TEST_F(Painters, StatusLampsAloneChangeOnlyTheSecondRow)
{
    MachineState& m = g_machine;
    // Everything differs from what the cells show.
    m.nMajorState = MS_FET;
    m.wLastOp = 31;
    m.bLastQ = 0x400;
    m.bLastP = 0x200;
    m.CAR = m.IM = m.MPE = m.ADE = m.TRP = TRUE;
    m.byIoReady = 1;
    m.MP1 = m.MP0 = m.RUN = m.ICSP = m.SFSP = TRUE;
    m.PC = 0xFFFF;
    m.nKnob = 1;
    m.bPanelLocked = TRUE;
    for (int i = 0; i < 16; ++i)
        m.abDataSwitch[i] = TRUE;
    // copy() takes the surface as it was before drawing; the reference at `after` then sees the
    // live surface.
    const QImage before = m_view->Surface().copy();
    m_view->DrawStatusLamps();
    m_view->FlushCells();
    const QImage& after = m_view->Surface();
    QRegion expected;
    // The second row is taken as the contiguous cells CELL_OP4 to CELL_IOI, and their rects make
    // the only region allowed to change.
    for (int cell = CELL_OP4; cell <= CELL_IOI; ++cell) {
        EXPECT_TRUE(CellShows(cell, LampColour(cell))) << cell;
        expected += ToQRect(m_view->ControlRect(cell));
    }
    for (int y = 0; y < after.height(); ++y) {
        for (int x = 0; x < after.width(); ++x) {
            if (after.pixel(x, y) != before.pixel(x, y)) {
                // ASSERT stops at the first stray pixel rather than reporting every pixel of a
                // wrongly drawn cell.
                ASSERT_TRUE(expected.contains(QPoint(x, y))) << x << "," << y;
            }
        }
    }
}

namespace {
class PaintCounter : public QObject {
public:
    int paints = 0;
    QRegion painted;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) {
            ++paints;
            painted += static_cast<QPaintEvent*>(e)->region();
        }
        // Returning false lets each paint event reach the viewport, so counting does not change
        // what is drawn.
        return false;
    }
};
}  // namespace

TEST_F(Painters, UnchangedCellsCopyNothingAndChangedOnesRepaintOnlyThemselves)
{
    // This drains any paints still pending from SetUp, so the counter starts on a quiet viewport.
    QCoreApplication::processEvents();
    PaintCounter counter;
    Viewport()->installEventFilter(&counter);
    m_view->DrawAllCells();
    m_view->FlushCells();
    QCoreApplication::processEvents();
    // Redrawing a machine that has not changed must send no paint to the viewport.
    EXPECT_EQ(counter.paints, 0);

    g_machine.CAR = TRUE;
    m_view->DrawAllCells();
    m_view->FlushCells();
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.paints, 1);
    // At 900 by 500 the view does not scroll, so the painted region in viewport coordinates equals
    // the logical rect of CAR.
    EXPECT_EQ(counter.painted, QRegion(ToQRect(m_view->ControlRect(CELL_CAR))));
    Viewport()->removeEventFilter(&counter);
}

TEST_F(Painters, WindowShowsTheSurfaceInItsMargins)
{
    // The window is larger than the artwork, whose extent is 815 by 419 by the scroll test below,
    // so margins show right of it and below it.
    m_view->resize(900, 500);
    // RUN is set without a draw call, so a blue RUN lamp in the grab shows that the paint itself
    // updated the cells.
    g_machine.RUN = TRUE;
    const QImage shot = Viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb margin = CZintalView::kMarginColour.rgb();
    EXPECT_EQ(shot.pixel(5, 5), margin);
    EXPECT_EQ(shot.pixel(19, 200), margin);
    EXPECT_EQ(shot.pixel(850, 200), margin);   // right of the artwork's extent
    EXPECT_EQ(shot.pixel(400, 470), margin);   // below it
    // The artwork starts at x 20; column 19 is still margin.
    EXPECT_EQ(shot.pixel(20, 20), qRgb(0, 0, 0));
    // The paint itself brings the cells up to date.
    const RECT& run = m_view->ControlRect(CELL_RUN);
    EXPECT_EQ(shot.pixel(run.left + 10, run.top + 10), m_view->Image(CZintalView::IMG_LAMP_BLUE).pixel(10, 10));
}

TEST_F(Painters, ScrollSizesAreTheArtworksOwn)
{
    m_view->resize(400, 300);
    QCoreApplication::processEvents();
    const QSize vp = Viewport()->size();
    // The scroll maxima are the artwork extent, 815 by 419, minus the viewport.
    EXPECT_EQ(m_view->horizontalScrollBar()->maximum(), 815 - vp.width());
    EXPECT_EQ(m_view->verticalScrollBar()->maximum(), 419 - vp.height());
    // The page steps, 81 and 41, are a tenth of that extent rounded down, and the single steps, 8
    // and 4, a hundredth.
    EXPECT_EQ(m_view->horizontalScrollBar()->pageStep(), 81);
    EXPECT_EQ(m_view->verticalScrollBar()->pageStep(), 41);
    EXPECT_EQ(m_view->horizontalScrollBar()->singleStep(), 8);
    EXPECT_EQ(m_view->verticalScrollBar()->singleStep(), 4);

    // Scrolled, a click still finds its cell.
    m_view->horizontalScrollBar()->setValue(300);
    m_view->verticalScrollBar()->setValue(200);
    // Click subtracts the scroll offsets to reach viewport coordinates, so this passes only if the
    // view adds them back when it finds the cell.
    Click(CELL_SWITCH0 + 15);
    EXPECT_TRUE(g_machine.abDataSwitch[15]);

    // At this size the viewport holds the whole artwork, and both scroll ranges fall to 0.
    m_view->resize(836 + 10, 440 + 10);
    QCoreApplication::processEvents();
    EXPECT_EQ(m_view->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(m_view->verticalScrollBar()->maximum(), 0);
}
