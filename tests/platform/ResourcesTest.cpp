// The panel's resources as the program loads them: the pictures by their
// rows of the artwork table, as the view does (so a row that names another
// row's file shows here), the cursors and sounds by number. Sizes, the lamp
// glow, the button and key colours, the artwork's palette, the knob cursors'
// hot spots and the click sounds' format and length; and the start-up check
// that refuses to run without them.
#include <gtest/gtest.h>

#include <QDir>
#include <QSet>
#include <algorithm>

#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "platform/WaveImage.h"
#include "platform/WaveResource.h"
#include "res/resource.h"

namespace {

int Id(Art art) { return kArtwork[art].id; }
QImage Picture(Art art) { return Resources::LoadBitmap(Id(art)); }

QRgb At(const QImage& img, int x, int y) { return img.pixel(x, y) & 0xFFFFFF; }

}  // namespace

TEST(Resources, EveryBitmapLoadsAtItsSize)
{
    for (const ArtRow& row : kArtwork) {
        if (row.kind != ArtKind::Bitmap)
            continue;
        const QImage img = Resources::LoadBitmap(row.id);
        ASSERT_FALSE(img.isNull()) << row.id;
        EXPECT_EQ(img.size(), QSize(row.width, row.height)) << row.id;
        EXPECT_EQ(img.format(), QImage::Format_RGB32) << row.id;
    }
    // What the panel is laid out for: the artwork, and pictures the size of
    // their cells.
    EXPECT_EQ(Picture(ART_PANEL).size(), QSize(815, 419));
    EXPECT_EQ(Picture(ART_LAMP_OFF).size(), QSize(21, 21));
    EXPECT_EQ(Picture(ART_KNOB_PC).size(), QSize(46, 46));
    EXPECT_EQ(Picture(ART_KEY_VERTICAL).size(), QSize(34, 34));
    EXPECT_TRUE(Resources::LoadBitmap(9999).isNull());
}

TEST(Resources, LampsGlowFromTheirCentreColour)
{
    const struct { Art art; QRgb centre; QRgb corner; } lamps[] = {
        {ART_LAMP_BLUE, qRgb(0, 128, 255), qRgb(0, 18, 36)},
        {ART_LAMP_RED, qRgb(255, 0, 0), qRgb(36, 0, 0)},
        {ART_LAMP_ORANGE, qRgb(255, 128, 64), qRgb(36, 18, 9)},
        {ART_LAMP_OFF, qRgb(0, 0, 0), qRgb(0, 0, 0)},
    };
    for (const auto& l : lamps) {
        const QImage img = Picture(l.art);
        EXPECT_EQ(At(img, 10, 10), l.centre & 0xFFFFFF) << Id(l.art);
        for (auto [x, y] : {std::pair{0, 0}, {20, 0}, {0, 20}, {20, 20}})
            EXPECT_EQ(At(img, x, y), l.corner & 0xFFFFFF) << Id(l.art);
    }
    // Halfway out on one axis only: 255 * (1 - 8/16) = 127.5, to nearest.
    EXPECT_EQ(qRed(Picture(ART_LAMP_RED).pixel(2, 10)), 128);
}

TEST(Resources, ButtonFacesAndKeysHaveTheirColours)
{
    const QRgb beige = qRgb(240, 190, 145) & 0xFFFFFF, white = qRgb(240, 248, 255) & 0xFFFFFF;
    const struct { Art art; QRgb disc; QRgb rim; } faces[] = {
        {ART_BEIGE, beige, qRgb(128, 128, 128) & 0xFFFFFF},
        {ART_WHITE, white, qRgb(192, 192, 192) & 0xFFFFFF},
        {ART_BEIGE_RING, beige, beige},
        {ART_WHITE_RING, white, white},
    };
    for (const auto& f : faces) {
        const QImage img = Picture(f.art);
        EXPECT_EQ(At(img, 10, 10), f.disc) << Id(f.art);
        EXPECT_EQ(At(img, 0, 0), 0u) << Id(f.art);          // black corner
        EXPECT_EQ(At(img, 10, 0), f.rim) << Id(f.art);       // the disc's top edge
        // The open ring: black three pixels in on the sides and bottom, open
        // at the top; a face without it is its disc colour there.
        const bool ring = f.art == ART_BEIGE_RING || f.art == ART_WHITE_RING;
        EXPECT_EQ(At(img, 3, 10), ring ? 0u : f.disc) << Id(f.art);
        EXPECT_EQ(At(img, 17, 10), ring ? 0u : f.disc) << Id(f.art);
        EXPECT_EQ(At(img, 10, 17), ring ? 0u : f.disc) << Id(f.art);
        EXPECT_EQ(At(img, 10, 3), f.disc) << Id(f.art);
    }

    const QImage vertical = Picture(ART_KEY_VERTICAL);
    const QImage horizontal = Picture(ART_KEY_HORIZONTAL);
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
    // right as the position goes from PC to EC, highest at MB. The view
    // takes position p as the row p after PC's.
    int lastX = -1;
    for (int pos = 0; pos < 5; ++pos) {
        const QImage img = Picture(Art(ART_KNOB_PC + pos));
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
    const QImage panel = Picture(ART_PANEL);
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

TEST(Resources, StartUpCheckCoversTheWholeTable)
{
    MessageBoxSeam boxes;
    EXPECT_EQ(Resources::Problems(), QStringList{});
    EXPECT_TRUE(Resources::CheckAll());
    EXPECT_TRUE(boxes.m_calls.empty());

    // The program embeds a file for every row and nothing else, so the check
    // sees everything the program can load.
    QStringList want;
    for (const ArtRow& row : kArtwork)
        want << QStringLiteral("%1.%2").arg(row.id).arg(QLatin1String(ArtExtension(row.kind)));
    QStringList embedded = QDir(QStringLiteral(":/res")).entryList(QDir::Files);
    want.sort();
    embedded.sort();
    EXPECT_EQ(embedded.join(' ').toStdString(), want.join(' ').toStdString());

    // The cursors and sounds are loaded by number, not through the table;
    // each has its row all the same.
    for (int id : {IDC_KNOB_LEFT, IDC_KNOB_RIGHT, IDR_WAVE_KEY, IDR_WAVE_ON, IDR_WAVE_OFF})
        EXPECT_TRUE(std::ranges::any_of(kArtwork, [id](const ArtRow& row) { return row.id == id; })) << id;
}

TEST(Resources, StartUpCheckNamesWhatIsMissingOrOfAnotherSize)
{
    // Rows of the table gone wrong: another size, or a number with no file
    // of that kind.
    using enum ArtKind;
    const ArtRow needs[] = {
        {ART_PANEL, Bitmap, IDB_PANEL, 815, 419},          // as it is: no line
        {ART_LAMP_RED, Bitmap, IDB_LAMP_RED, 20, 20},
        {ART_LAMP_RED, Bitmap, 9999, 21, 21},
        {ART_KNOB_LEFT, Cursor, IDC_KNOB_LEFT, 16, 16},
        {ART_KNOB_LEFT, Cursor, 9998, 32, 32},
        {ART_WAVE_KEY, Wave, IDR_WAVE_KEY},                // as it is: no line
        {ART_WAVE_KEY, Wave, 9997},
        {ART_WAVE_KEY, Wave, IDB_PANEL},                   // a picture, no sound of that number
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
