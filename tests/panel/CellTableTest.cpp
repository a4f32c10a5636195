// The 84 cells: the coordinate contract between artwork, painters and mouse.
#include "PanelFixture.h"

using CellTable = PanelTest;

TEST_F(CellTable, CellsStandWhereThePanelPutsThem)
{
    const struct { int cell; CellRect rect; } cases[] = {
        {0, {571, 90, 592, 111}},   {6, {739, 90, 760, 111}},    {7, {67, 136, 88, 157}},
        {13, {235, 136, 256, 157}}, {14, {291, 136, 312, 157}},  {16, {375, 136, 396, 157}},
        {19, {459, 136, 480, 157}}, {20, {571, 136, 592, 157}},  {21, {599, 136, 620, 157}},
        {22, {67, 182, 88, 203}},   {37, {487, 182, 508, 203}},  {38, {571, 182, 592, 203}},
        {39, {67, 320, 88, 341}},   {54, {487, 320, 508, 341}},  {55, {571, 320, 592, 341}},
        {56, {599, 320, 620, 341}}, {57, {67, 348, 88, 369}},    {72, {487, 348, 508, 369}},
        {73, {571, 348, 592, 369}}, {77, {683, 348, 704, 369}},  {80, {767, 348, 788, 369}},
        {81, {682, 170, 728, 216}}, {82, {66, 388, 100, 422}},   {83, {755, 388, 789, 422}},
    };
    for (const auto& c : cases) {
        const CellRect& r = m_view->ControlRect(c.cell);
        EXPECT_EQ(r.left, c.rect.left) << c.cell;
        EXPECT_EQ(r.top, c.rect.top) << c.cell;
        EXPECT_EQ(r.right, c.rect.right) << c.cell;
        EXPECT_EQ(r.bottom, c.rect.bottom) << c.cell;
    }
}

TEST_F(CellTable, GridCellsAre21SquareAndApart)
{
    for (int cell = 0; cell <= 80; ++cell) {
        const CellRect& r = m_view->ControlRect(cell);
        EXPECT_EQ(r.Width(), 21) << cell;
        EXPECT_EQ(r.Height(), 21) << cell;
        // On the 28-pixel grid from panel x 46, a pixel in from the square.
        EXPECT_EQ((r.left - 20 - 46 - 1) % 28, 0) << cell;
    }
    EXPECT_EQ(m_view->ControlRect(81).Width(), 46);
    EXPECT_EQ(m_view->ControlRect(82).Width(), 34);
    for (int a = 0; a < CZintalView::kCells; ++a) {
        const CellRect& r = m_view->ControlRect(a);
        EXPECT_GE(r.left, 20);
        EXPECT_GE(r.top, 20);
        EXPECT_LE(r.right, 835);
        EXPECT_LE(r.bottom, 439);
        for (int b = a + 1; b < CZintalView::kCells; ++b)
            EXPECT_FALSE(r.ToQRect().intersects(m_view->ControlRect(b).ToQRect())) << a << " " << b;
    }
}

TEST_F(CellTable, RightAndBottomEdgesAndGapsAreOutside)
{
    const CellRect& sw = m_view->ControlRect(CELL_SWITCH0);
    EXPECT_TRUE(sw.Contains({sw.left, sw.top}));
    EXPECT_TRUE(sw.Contains({sw.right - 1, sw.bottom - 1}));
    EXPECT_FALSE(sw.Contains({sw.right, sw.top}));
    EXPECT_FALSE(sw.Contains({sw.left, sw.bottom}));

    // Clicking the gap between two switches or the pixel round a cell
    // toggles nothing.
    const QPoint misses[] = {{sw.right + 3, sw.top + 10}, {sw.left - 1, sw.top + 10}, {sw.left + 10, sw.bottom}};
    for (QPoint p : misses) {
        ClickAt(p);
        for (int i = 0; i < 16; ++i)
            EXPECT_FALSE(g_machine.abDataSwitch[i]) << p.x() << "," << p.y();
    }
}
