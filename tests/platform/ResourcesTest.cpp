// The panel's resources as the program loads them by number: sizes, the
// lamp glow, the button and key colours, the artwork's palette, the knob
// cursors' hot spots and the click sounds' format and length; and the
// start-up check that refuses to run without them.
#include <gtest/gtest.h>

#include <QSet>

#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "platform/WaveImage.h"
#include "platform/WaveResource.h"
#include "res/resource.h"

namespace {

struct BitmapCase {
    int id;
    int width, height;
};

const BitmapCase kBitmaps[] = {
    {IDB_PANEL, 815, 419},           {IDB_BUTTON_BEIGE_RING, 21, 21}, {IDB_KNOB_EC, 46, 46},
    {IDB_KNOB_AC, 46, 46},           {IDB_KNOB_MB, 46, 46},           {IDB_KNOB_MA, 46, 46},
    {IDB_KNOB_PC, 46, 46},           {IDB_LAMP_RED, 21, 21},          {IDB_LAMP_ORANGE, 21, 21},
    {IDB_LAMP_OFF, 21, 21},          {IDB_LAMP_BLUE, 21, 21},         {IDB_BUTTON_WHITE, 21, 21},
    {IDB_BUTTON_WHITE_RING, 21, 21}, {IDB_BUTTON_BEIGE, 21, 21},      {IDB_KEY_HORIZONTAL, 34, 34},
    {IDB_KEY_VERTICAL, 34, 34},
};

QRgb At(const QImage& img, int x, int y) { return img.pixel(x, y) & 0xFFFFFF; }

}  // namespace

TEST(Resources, EveryBitmapLoadsAtItsSize)
{
    for (const BitmapCase& c : kBitmaps) {
        const QImage img = Resources::LoadBitmap(c.id);
        ASSERT_FALSE(img.isNull()) << c.id;
        EXPECT_EQ(img.size(), QSize(c.width, c.height)) << c.id;
        EXPECT_EQ(img.format(), QImage::Format_RGB32) << c.id;
    }
    EXPECT_TRUE(Resources::LoadBitmap(9999).isNull());
}

TEST(Resources, LampsGlowFromTheirCentreColour)
{
    const struct { int id; QRgb centre; QRgb corner; } lamps[] = {
        {IDB_LAMP_BLUE, qRgb(0, 128, 255), qRgb(0, 18, 36)},
        {IDB_LAMP_RED, qRgb(255, 0, 0), qRgb(36, 0, 0)},
        {IDB_LAMP_ORANGE, qRgb(255, 128, 64), qRgb(36, 18, 9)},
        {IDB_LAMP_OFF, qRgb(0, 0, 0), qRgb(0, 0, 0)},
    };
    for (const auto& l : lamps) {
        const QImage img = Resources::LoadBitmap(l.id);
        EXPECT_EQ(At(img, 10, 10), l.centre & 0xFFFFFF) << l.id;
        for (auto [x, y] : {std::pair{0, 0}, {20, 0}, {0, 20}, {20, 20}})
            EXPECT_EQ(At(img, x, y), l.corner & 0xFFFFFF) << l.id;
    }
    // Halfway out on one axis only: 255 * (1 - 8/16) = 127.5, to nearest.
    EXPECT_EQ(qRed(Resources::LoadBitmap(IDB_LAMP_RED).pixel(2, 10)), 128);
}

TEST(Resources, ButtonFacesAndKeysHaveTheirColours)
{
    const QRgb beige = qRgb(240, 190, 145) & 0xFFFFFF, white = qRgb(240, 248, 255) & 0xFFFFFF;
    const struct { int id; QRgb disc; QRgb rim; } faces[] = {
        {IDB_BUTTON_BEIGE, beige, qRgb(128, 128, 128) & 0xFFFFFF},
        {IDB_BUTTON_WHITE, white, qRgb(192, 192, 192) & 0xFFFFFF},
        {IDB_BUTTON_BEIGE_RING, beige, beige},
        {IDB_BUTTON_WHITE_RING, white, white},
    };
    for (const auto& f : faces) {
        const QImage img = Resources::LoadBitmap(f.id);
        EXPECT_EQ(At(img, 10, 10), f.disc) << f.id;
        EXPECT_EQ(At(img, 0, 0), 0u) << f.id;          // black corner
        EXPECT_EQ(At(img, 10, 0), f.rim) << f.id;       // the disc's top edge
    }
    // The open ring: black three pixels in on the sides and bottom, open at
    // the top.
    const QImage ring = Resources::LoadBitmap(IDB_BUTTON_BEIGE_RING);
    EXPECT_EQ(At(ring, 3, 10), 0u);
    EXPECT_EQ(At(ring, 17, 10), 0u);
    EXPECT_EQ(At(ring, 10, 17), 0u);
    EXPECT_EQ(At(ring, 10, 3), beige);

    const QImage vertical = Resources::LoadBitmap(IDB_KEY_VERTICAL);
    const QImage horizontal = Resources::LoadBitmap(IDB_KEY_HORIZONTAL);
    EXPECT_EQ(At(vertical, 0, 0), 0u);                                  // border
    EXPECT_EQ(At(vertical, 1, 1), qRgb(128, 128, 128) & 0xFFFFFF);      // plate
    EXPECT_EQ(At(vertical, 16, 9), 0u);                                 // slot runs up
    EXPECT_EQ(At(vertical, 9, 16), qRgb(192, 192, 192) & 0xFFFFFF);     // not across
    EXPECT_EQ(At(horizontal, 9, 16), 0u);
    EXPECT_EQ(At(horizontal, 16, 9), qRgb(192, 192, 192) & 0xFFFFFF);
}

TEST(Resources, KnobMarksMoveOverTheTop)
{
    // The mark is white; find it in each image and check it moves left to
    // right as the position goes from PC to EC, highest at MB.
    const int ids[5] = {IDB_KNOB_PC, IDB_KNOB_MA, IDB_KNOB_MB, IDB_KNOB_AC, IDB_KNOB_EC};
    int lastX = -1;
    for (int pos = 0; pos < 5; ++pos) {
        const QImage img = Resources::LoadBitmap(ids[pos]);
        int sx = 0, sy = 0, n = 0;
        for (int y = 0; y < 46; ++y)
            for (int x = 0; x < 46; ++x)
                if (At(img, x, y) == 0xFFFFFF) {
                    sx += x;
                    sy += y;
                    ++n;
                }
        ASSERT_GT(n, 0) << pos;
        EXPECT_EQ(n, pos == 2 ? 4 : 5) << pos;   // a 2 x 2 square at twelve, else a cross
        const int x = sx / n, y = sy / n;
        EXPECT_GT(x, lastX) << pos;
        EXPECT_LT(y, 23) << pos;
        EXPECT_NEAR(std::hypot(sx / double(n) - 22.5, sy / double(n) - 22.5), 18, 1.5) << pos;
        lastX = x;
    }
}

TEST(Resources, PanelKeepsToFiveColoursAndItsRegions)
{
    const QImage panel = Resources::LoadBitmap(IDB_PANEL);
    QSet<QRgb> colours;
    for (int y = 0; y < panel.height(); ++y)
        for (int x = 0; x < panel.width(); ++x)
            colours.insert(At(panel, x, y));
    const QSet<QRgb> allowed = {0x000000, 0xFFFFFF, 0xFF0000, 0x808080, 0xC0C0C0};
    EXPECT_TRUE(colours.subtract(allowed).isEmpty());

    const struct { int x, y; QRgb colour; } probes[] = {
        {5, 5, 0x000000},      // upper panel
        {28, 100, 0xFFFFFF},   // the outline's left edge
        {400, 18, 0xFFFFFF},   // its top edge
        {400, 217, 0xFFFFFF},  // its bottom edge
        {784, 100, 0xFFFFFF},  // its right edge
        {50, 250, 0xFF0000},   // band
        {400, 253, 0xFFFFFF},  // stripe
        {120, 252, 0xFF0000},  // beside the stripe, left of it, not in a letter's stroke
        {10, 300, 0xFFFFFF},   // lower area
        {0, 300, 0x000000},    // its black left column
        {814, 300, 0x000000},  // and right column
        {400, 418, 0x000000},  // and bottom row
        {500, 320, 0x000000},  // lower panel
        {48, 370, 0x808080},   // left key plate
    };
    for (const auto& p : probes)
        EXPECT_EQ(At(panel, p.x, p.y), p.colour) << p.x << "," << p.y;

    // The name fills its box: white on every edge of (116, 244)-(209, 260),
    // nothing white just outside it.
    auto whiteIn = [&](int x0, int y0, int x1, int y1) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (At(panel, x, y) == 0xFFFFFF)
                    return true;
        return false;
    };
    EXPECT_TRUE(whiteIn(116, 244, 116, 260));
    EXPECT_TRUE(whiteIn(209, 244, 209, 260));
    EXPECT_TRUE(whiteIn(116, 244, 209, 244));
    EXPECT_TRUE(whiteIn(116, 260, 209, 260));
    EXPECT_FALSE(whiteIn(100, 238, 115, 268));
    EXPECT_FALSE(whiteIn(210, 238, 229, 268));
}

TEST(Resources, KnobCursorsCarryTheirHotSpots)
{
    const QCursor left = Resources::LoadCursor(IDC_KNOB_LEFT);
    const QCursor right = Resources::LoadCursor(IDC_KNOB_RIGHT);
    EXPECT_EQ(left.shape(), Qt::BitmapCursor);
    EXPECT_EQ(left.hotSpot(), QPoint(8, 9));
    EXPECT_EQ(right.hotSpot(), QPoint(13, 8));
    EXPECT_EQ(left.bitmap().size(), QSize(32, 32));
    EXPECT_EQ(Resources::LoadCursor(9999).shape(), Qt::ArrowCursor);
}

TEST(Resources, ClicksAreShortMonoEightBitWaves)
{
    const struct { int id; int bytes; std::size_t samples; } clicks[] = {
        {IDR_WAVE_KEY, 368, 312},
        {IDR_WAVE_ON, 488, 444},
        {IDR_WAVE_OFF, 471, 427},
    };
    for (const auto& c : clicks) {
        WaveResource w;
        w.Load(c.id);
        ASSERT_NE(w.pData, nullptr) << c.id;
        EXPECT_EQ(w.nId, c.id);
        EXPECT_EQ(w.abImage.size(), c.bytes) << c.id;
        WaveImage img;
        ASSERT_TRUE(img.Parse(w.pData, static_cast<std::size_t>(w.abImage.size()))) << c.id;
        EXPECT_EQ(img.nChannels, 1);
        EXPECT_EQ(img.nSamplesPerSec, 22050);
        EXPECT_EQ(img.nBitsPerSample, 8);
        EXPECT_EQ(img.nFrames, c.samples) << c.id;
        // A click, not silence, and it ends at rest.
        int peak = 0;
        for (std::size_t i = 0; i < img.nFrames; ++i)
            peak = std::max(peak, std::abs(int(img.pSamples[i]) - 128));
        EXPECT_GT(peak, 40) << c.id;
        EXPECT_EQ(img.pSamples[img.nFrames - 1], 128) << c.id;
    }
    WaveResource missing;
    missing.Load(9999);
    EXPECT_EQ(missing.pData, nullptr);
}

TEST(Resources, StartUpCheckCoversEveryPictureAtItsSize)
{
    using enum Resources::Kind;
    auto needed = [](Resources::Kind kind, int id, int width, int height) {
        for (const Resources::Need& n : Resources::Needed())
            if (n.kind == kind && n.id == id)
                return n.width == width && n.height == height;
        return false;
    };
    for (const BitmapCase& c : kBitmaps)
        EXPECT_TRUE(needed(Bitmap, c.id, c.width, c.height)) << c.id;
    for (int id : {IDC_KNOB_LEFT, IDC_KNOB_RIGHT})
        EXPECT_TRUE(needed(Cursor, id, 32, 32)) << id;
    for (int id : {IDR_WAVE_KEY, IDR_WAVE_ON, IDR_WAVE_OFF})
        EXPECT_TRUE(needed(Wave, id, 0, 0)) << id;
    EXPECT_EQ(Resources::Needed().size(), std::size(kBitmaps) + 2 + 3);

    MessageBoxSeam boxes;
    EXPECT_EQ(Resources::Problems(), QStringList{});
    EXPECT_TRUE(Resources::CheckAll());
    EXPECT_TRUE(boxes.m_calls.empty());
}

TEST(Resources, StartUpCheckNamesWhatIsMissingOrOfAnotherSize)
{
    using enum Resources::Kind;
    const Resources::Need needs[] = {
        {Bitmap, IDB_PANEL, 815, 419},   // present: no line
        {Bitmap, IDB_LAMP_RED, 20, 20},
        {Bitmap, 9999, 21, 21},
        {Cursor, IDC_KNOB_LEFT, 16, 16},
        {Cursor, 9998, 32, 32},
        {Wave, IDR_WAVE_KEY},            // present: no line
        {Wave, 9997},
        {Wave, IDB_PANEL},               // a picture, no sound of that number
    };
    const QStringList want = {
        "bitmap 138: 21 x 21 pixels, not 20 x 20",
        "bitmap 9999: missing",
        "cursor 104: 32 x 32 pixels, not 16 x 16",
        "cursor 9998: missing",
        "sound 9997: missing",
        "sound 131: missing",
    };
    EXPECT_EQ(Resources::Problems(needs), want);

    MessageBoxSeam boxes;
    EXPECT_FALSE(Resources::CheckAll(needs));
    ASSERT_EQ(boxes.m_calls.size(), 1u);
    EXPECT_EQ(boxes.m_calls[0].nType, MB_OK | MB_ICONSTOP);
    EXPECT_TRUE(boxes.m_calls[0].text.startsWith("Zintal cannot start")) << boxes.m_calls[0].text.toStdString();
    for (const QString& line : want)
        EXPECT_TRUE(boxes.m_calls[0].text.contains(line)) << line.toStdString();
}
