// The 84 cells: the coordinate contract between artwork, painters and mouse.
#include "PanelFixture.h"

using CellTable = PanelTest;

TEST_F(CellTable, CellsStandWhereThePanelPutsThem)
{
    // Worked by hand: panel square (46 + 28c, row y), moved by (20, 20) and
    // shrunk by a pixel; the knob and keys moved only.
    const struct { int cell; RECT rect; } cases[] = {
        {CELL_FET, {571, 90, 592, 111}},
        {CELL_INT, {711, 90, 732, 111}},
        {CELL_DSC, {739, 90, 760, 111}},
        {CELL_OP4, {67, 136, 88, 157}},
        {CELL_OP0, {179, 136, 200, 157}},
        {CELL_I, {207, 136, 228, 157}},
        {CELL_M, {235, 136, 256, 157}},
        {CELL_CAR, {291, 136, 312, 157}},
        {CELL_IM, {319, 136, 340, 157}},
        {CELL_MPE, {375, 136, 396, 157}},
        {CELL_TRP, {431, 136, 452, 157}},
        {CELL_IOI, {459, 136, 480, 157}},
        {CELL_MP1, {571, 136, 592, 157}},
        {CELL_MP0, {599, 136, 620, 157}},
        {CELL_DISPLAY15, {67, 182, 88, 203}},
        {CELL_DISPLAY0, {487, 182, 508, 203}},
        {CELL_RUN, {571, 182, 592, 203}},
        {CELL_SWITCH_LAMP0, {67, 320, 88, 341}},
        {CELL_SWITCH_LAMP0 + 15, {487, 320, 508, 341}},
        {CELL_ICSP_LAMP, {571, 320, 592, 341}},
        {CELL_SFSP_LAMP, {599, 320, 620, 341}},
        {CELL_SWITCH0, {67, 348, 88, 369}},
        {CELL_SWITCH0 + 15, {487, 348, 508, 369}},
        {CELL_ICSP, {571, 348, 592, 369}},
        {CELL_SFSP, {599, 348, 620, 369}},
        {CELL_STOP, {683, 348, 704, 369}},
        {CELL_GRES, {711, 348, 732, 369}},
        {CELL_START, {767, 348, 788, 369}},
        {CELL_KNOB, {682, 170, 728, 216}},
        {CELL_LEFT_KEY, {66, 388, 100, 422}},
        {CELL_RIGHT_KEY, {755, 388, 789, 422}},
    };
    for (const auto& c : cases) {
        const RECT& r = m_view->ControlRect(c.cell);
        EXPECT_EQ(r.left, c.rect.left) << c.cell;
        EXPECT_EQ(r.top, c.rect.top) << c.cell;
        EXPECT_EQ(r.right, c.rect.right) << c.cell;
        EXPECT_EQ(r.bottom, c.rect.bottom) << c.cell;
    }
}

TEST_F(CellTable, GridCellsAre21SquareAndApart)
{
    for (int cell = CELL_FET; cell < CELL_KNOB; ++cell) {
        const RECT& r = m_view->ControlRect(cell);
        EXPECT_EQ(r.Width(), 21) << cell;
        EXPECT_EQ(r.Height(), 21) << cell;
        // On the 28-pixel grid from panel x 46, a pixel in from the square.
        EXPECT_EQ((r.left - 20 - 46 - 1) % 28, 0) << cell;
    }
    EXPECT_EQ(m_view->ControlRect(CELL_KNOB).Width(), 46);
    EXPECT_EQ(m_view->ControlRect(CELL_LEFT_KEY).Width(), 34);
    EXPECT_EQ(m_view->ControlRect(CELL_RIGHT_KEY).Width(), 34);
    for (int a = 0; a < CZintalView::kCells; ++a) {
        const RECT& r = m_view->ControlRect(a);
        EXPECT_GE(r.left, 20);
        EXPECT_GE(r.top, 20);
        EXPECT_LE(r.right, 835);
        EXPECT_LE(r.bottom, 439);
        for (int b = a + 1; b < CZintalView::kCells; ++b)
            EXPECT_FALSE(ToQRect(r).intersects(ToQRect(m_view->ControlRect(b)))) << a << " " << b;
    }
}

TEST_F(CellTable, GridCellsAreNumberedInReadingOrder)
{
    // Row by row from the top and left to right within a row, as the
    // panel is read.
    for (int cell = CELL_FET + 1; cell < CELL_KNOB; ++cell) {
        const RECT& before = m_view->ControlRect(cell - 1);
        const RECT& r = m_view->ControlRect(cell);
        EXPECT_TRUE(r.top > before.top || (r.top == before.top && r.left > before.left)) << cell;
    }
}

TEST_F(CellTable, RightAndBottomEdgesAndGapsAreOutside)
{
    const RECT& sw = m_view->ControlRect(CELL_SWITCH0);
    EXPECT_TRUE(sw.Contains(sw.left, sw.top));
    EXPECT_TRUE(sw.Contains(sw.right - 1, sw.bottom - 1));
    EXPECT_FALSE(sw.Contains(sw.right, sw.top));
    EXPECT_FALSE(sw.Contains(sw.left, sw.bottom));

    // Clicking the gap between two switches or the pixel round a cell
    // toggles nothing.
    const QPoint misses[] = {{sw.right + 3, sw.top + 10}, {sw.left - 1, sw.top + 10}, {sw.left + 10, sw.bottom}};
    for (QPoint p : misses) {
        ClickAt(p);
        for (int i = 0; i < 16; ++i)
            EXPECT_FALSE(g_machine.abDataSwitch[i]) << p.x() << "," << p.y();
    }
}
