// Dialog units to pixels, worked by hand: each number of a rectangle rounds
// on its own, halves away from zero, as n * base / 4 across and
// n * base / 8 down.
#include "platform/DialogUnits.h"

#include <QFont>
#include <QFontMetrics>
#include <gtest/gtest.h>
#include <ostream>

// Found by the test framework beside QRect and QSize, so that a failure
// names the pixels.
static void PrintTo(const QRect& r, std::ostream* os)
{
    *os << "(" << r.x() << ", " << r.y() << ", " << r.width() << ", " << r.height() << ")";
}
static void PrintTo(const QSize& s, std::ostream* os) { *os << s.width() << " x " << s.height(); }

namespace {

TEST(DialogUnits, RectsRoundEachNumberToTheNearestPixel)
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
        // 7 * 1.5 = 10.5 -> 11, 20 * 1.625 = 32.5 -> 33, 32 * 1.5 = 48,
        // 20 * 1.625 = 32.5 -> 33.
        {"halves round up", 6, 13, {7, 20, 32, 20}, {11, 33, 48, 33}},
        // The width is 3 * 1.5 = 4.5 -> 5, though the edges 10.5 -> 11 and
        // 15 are only 4 apart.
        {"the width on its own", 6, 13, {7, 0, 3, 8}, {11, 0, 5, 13}},
        // -1.5 -> -2, -1.625 -> -2.
        {"halves away from zero below it", 6, 13, {-1, -1, 1, 1}, {-2, -2, 2, 2}},
        // 7 / 4 = 1.75 a unit across, 17 / 8 = 2.125 down: 178 -> 311.5 -> 312,
        // 7 -> 14.875 -> 15, 50 -> 87.5 -> 88, 16 -> 34.
        {"a font's units", 7, 17, {178, 7, 50, 16}, {312, 15, 88, 34}},

        // The tape panels in their 6 by 13 units.
        // 4 -> 6, 4 -> 6.5 -> 7, 90 -> 135, 120 -> 195.
        {"tape display", 6, 13, {4, 4, 90, 120}, {6, 7, 135, 195}},
        // 97 -> 145.5 -> 146, 11 -> 16.5 -> 17 (the edges 146 and 162 give 16).
        {"tape scroll bar", 6, 13, {97, 4, 11, 120}, {146, 7, 17, 195}},
        // 132 -> 214.5 -> 215, 14 -> 22.75 -> 23 (the edges 215 and 237 give 22).
        {"tape New Tape", 6, 13, {4, 132, 50, 14}, {6, 215, 75, 23}},
        {"tape Cut ( Save )", 6, 13, {58, 132, 50, 14}, {87, 215, 75, 23}},
        // 149 -> 242.125 -> 242.
        {"tape Rub Out", 6, 13, {58, 149, 50, 14}, {87, 242, 75, 23}},
        // 6 -> 9, 153 -> 248.625 -> 249, 26 -> 39, 10 -> 16.25 -> 16.
        {"tape ON", 6, 13, {6, 153, 26, 10}, {9, 249, 39, 16}},

        // The loadable-tape dialog as its controls stretch it in a font of
        // 6 by 14: "G (HEX) :" needs 56 pixels in 30 units, a base unit of
        // 112 / 15 across (28 / 15 pixels a unit), and the radio buttons
        // and check boxes 20 pixels in 10 units, a base unit of 16 down
        // (2 pixels a unit). The two-line labels need less: 28 pixels in
        // 20 units.
        // 139 -> 259.47 -> 259, 50 -> 93.33 -> 93 (the edges 259 and 353 give 94).
        {"loadable CANCEL", 112.0 / 15, 16, {139, 149, 50, 14}, {259, 298, 93, 28}},
        // 78 -> 145.6 -> 146, 40 -> 74.67 -> 75 (the edges 146 and 220 give 74).
        {"loadable code edit", 112.0 / 15, 16, {78, 118, 40, 14}, {146, 236, 75, 28}},
        // 76 -> 141.87 -> 142.
        {"loadable Save...", 112.0 / 15, 16, {76, 149, 50, 14}, {142, 298, 93, 28}},
        // 7 -> 13.07 -> 13, 182 -> 339.73 -> 340, 100 -> 200.
        {"loadable group", 112.0 / 15, 16, {7, 42, 182, 100}, {13, 84, 340, 200}},
        {"loadable whole", 112.0 / 15, 16, {0, 0, 196, 170}, {0, 0, 366, 340}},

        // The About box in a font of 6 by 14: 1.5 across, 1.75 down.
        // 11 -> 16.5 -> 17, 17 -> 29.75 -> 30, 20 -> 30, 20 -> 35.
        {"About icon", 6, 14, {11, 17, 20, 20}, {17, 30, 30, 35}},
        // 40 -> 60, 10 -> 17.5 -> 18, 119 -> 178.5 -> 179, 8 -> 14.
        {"About version", 6, 14, {40, 10, 119, 8}, {60, 18, 179, 14}},
        // 178 -> 267, 7 -> 12.25 -> 12, 50 -> 75, 16 -> 28.
        {"About OK", 6, 14, {178, 7, 50, 16}, {267, 12, 75, 28}},
        // 235 -> 352.5 -> 353, 55 -> 96.25 -> 96.
        {"About whole", 6, 14, {0, 0, 235, 55}, {0, 0, 353, 96}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DialogUnits units(c.baseX, c.baseY);
        EXPECT_EQ(units.Rect(c.du.x(), c.du.y(), c.du.width(), c.du.height()), c.want);
    }
}

TEST(DialogUnits, ASizeIsTheSameWhereverTheControlStands)
{
    for (const DialogUnits& units : {DialogUnits(6, 13), DialogUnits(7, 17), DialogUnits(112.0 / 15, 16)}) {
        for (int x = 0; x < 40; ++x) {
            EXPECT_EQ(units.Rect(x, x, 3, 5).size(), units.Size(3, 5)) << x;
            EXPECT_EQ(units.Rect(x, 2 * x, 11, 14).size(), units.Size(11, 14)) << x;
        }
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
