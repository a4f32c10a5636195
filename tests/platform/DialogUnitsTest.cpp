// Dialog units to pixels, worked by hand: each edge rounds on its own,
// halves away from zero, so controls that meet in units meet in pixels.
#include "platform/DialogUnits.h"

#include <QFont>
#include <QFontMetrics>
#include <gtest/gtest.h>

namespace {

TEST(DialogUnits, RectsRoundEachEdgeToTheNearestPixel)
{
    struct Case {
        const char* name;
        double baseX, baseY;
        QRect du;
        QRect want;
    };
    const Case cases[] = {
        // 1.5 pixels a unit across, 1.625 down.
        {"a whole tape template", 6, 13, {0, 0, 112, 151}, {0, 0, 168, 245}},
        // 7 * 1.5 = 10.5 -> 11, 20 * 1.625 = 32.5 -> 33, right 39 * 1.5 = 58.5 -> 59,
        // bottom 40 * 1.625 = 65.
        {"halves round up", 6, 13, {7, 20, 32, 20}, {11, 33, 48, 32}},
        // The width alone would be 3 * 1.5 = 4.5 -> 5; its edges 10.5 -> 11
        // and 15 give 4.
        {"width from the edges", 6, 13, {7, 0, 3, 8}, {11, 0, 4, 13}},
        // -1.5 -> -2, -1.625 -> -2.
        {"halves away from zero below it", 6, 13, {-1, -1, 1, 1}, {-2, -2, 2, 2}},
        // 7 / 4 = 1.75 a unit across, 17 / 8 = 2.125 down: 178 -> 311.5 -> 312,
        // 228 -> 399, 7 -> 14.875 -> 15, 23 -> 48.875 -> 49.
        {"a font's units", 7, 17, {178, 7, 50, 16}, {312, 15, 87, 34}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DialogUnits units(c.baseX, c.baseY);
        EXPECT_EQ(units.Rect(c.du.x(), c.du.y(), c.du.width(), c.du.height()), c.want);
    }
}

TEST(DialogUnits, NeighboursShareTheirEdge)
{
    const DialogUnits units(7, 17);
    for (int x = 0; x < 40; ++x) {
        const QRect left = units.Rect(x, x, 3, 5);
        const QRect right = units.Rect(x + 3, x + 5, 4, 4);
        EXPECT_EQ(left.right() + 1, right.left()) << x;
        EXPECT_EQ(left.bottom() + 1, right.top()) << x;
    }
}

TEST(DialogUnits, SizeScaleAndFont)
{
    const DialogUnits units(6, 13);
    EXPECT_EQ(units.Size(196, 170), QSize(294, 276));   // 294, 276.25
    EXPECT_EQ(units.X(3), 5);                           // 4.5
    EXPECT_EQ(units.Y(4), 7);                           // 6.5

    // Half as wide again and twice as tall: 2.25 and 3.25 pixels a unit.
    const DialogUnits scaled = units.Scaled(QSizeF(1.5, 2.0));
    EXPECT_DOUBLE_EQ(scaled.UnitX(), 2.25);
    EXPECT_DOUBLE_EQ(scaled.UnitY(), 3.25);
    EXPECT_EQ(scaled.Size(10, 10), QSize(23, 33));      // 22.5, 32.5

    const QFontMetrics fm{QFont()};
    const DialogUnits fromFont(fm);
    EXPECT_DOUBLE_EQ(fromFont.UnitX(), fm.averageCharWidth() / 4.0);
    EXPECT_DOUBLE_EQ(fromFont.UnitY(), fm.height() / 8.0);
}

}  // namespace
