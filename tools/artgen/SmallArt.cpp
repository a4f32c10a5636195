#include "SmallArt.h"

#include <cmath>

#include "Raster.h"

namespace SmallArt {

namespace {
const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kGrey(128, 128, 128);
const QColor kLightGrey(192, 192, 192);
}

QImage Lamp(QColor centre)
{
    // A square glow: each channel falls off linearly with the column and the
    // row distance from the centre pixel, reaching zero 16 pixels out.
    // Each level is rounded to the nearest, which keeps the blue lamp's
    // corner at 0, 18, 36 (cutting the fraction off would make it 35).
    QImage img(21, 21, QImage::Format_RGB888);
    for (int y = 0; y < 21; ++y)
        for (int x = 0; x < 21; ++x) {
            const double f = (1.0 - std::abs(x - 10) / 16.0) * (1.0 - std::abs(y - 10) / 16.0);
            auto ch = [f](int v) { return static_cast<int>(std::floor(v * f + 0.5)); };
            img.setPixelColor(x, y, QColor(ch(centre.red()), ch(centre.green()), ch(centre.blue())));
        }
    return img;
}

QImage LampOff()
{
    QImage img(21, 21, QImage::Format_RGB888);
    img.fill(kBlack);
    return img;
}

QImage ButtonFace(QColor disc, QColor rim, bool ring)
{
    QImage img(21, 21, QImage::Format_RGB888);
    img.fill(kBlack);
    Raster::FillDisc(img, 10, 10, 10.5, disc);
    if (ring)
        Raster::FillRing(img, 10, 10, 6.5, 7.5, kBlack, 35);   // open at the top
    else
        Raster::OutlineDisc(img, 10, 10, 10.5, rim);
    return img;
}

QImage Knob(int position)
{
    QImage img(46, 46, QImage::Format_RGB888);
    img.fill(kBlack);
    const double c = 22.5;
    Raster::FillDisc(img, c, c, 23, kGrey);
    Raster::FillRing(img, c, c, 20.5, 21.5, kBlack);
    Raster::FillRing(img, c, c, 10.5, 11.5, kBlack);
    Raster::FillDisc(img, c, c, 3, kBlack);
    // The pointer mark: 18 pixels out, the positions 33 degrees apart over
    // the top, the middle one (MB) straight up.
    if (position == 2) {
        Raster::FillRect(img, 22, 4, 23, 5, kWhite);
    } else {
        const double a = (position - 2) * 33.0 * M_PI / 180.0;
        const int mx = static_cast<int>(std::lround(c + 18 * std::sin(a)));
        const int my = static_cast<int>(std::lround(c - 18 * std::cos(a)));
        img.setPixelColor(mx, my, kWhite);
        img.setPixelColor(mx - 1, my, kWhite);
        img.setPixelColor(mx + 1, my, kWhite);
        img.setPixelColor(mx, my - 1, kWhite);
        img.setPixelColor(mx, my + 1, kWhite);
    }
    return img;
}

QImage Key(bool vertical)
{
    QImage img(34, 34, QImage::Format_RGB888);
    img.fill(kGrey);
    Raster::FillRect(img, 0, 0, 33, 0, kBlack);
    Raster::FillRect(img, 0, 33, 33, 33, kBlack);
    Raster::FillRect(img, 0, 0, 0, 33, kBlack);
    Raster::FillRect(img, 33, 0, 33, 33, kBlack);
    Raster::FillDisc(img, 16.5, 16.5, 13, kLightGrey);
    Raster::OutlineDisc(img, 16.5, 16.5, 13, kBlack);
    if (vertical)
        Raster::FillRect(img, 15, 7, 18, 26, kBlack);
    else
        Raster::FillRect(img, 7, 15, 26, 18, kBlack);
    return img;
}

QImage TurnCursor(bool left)
{
    // The turn-left arrow: a thick arc from the upper right over the top to
    // the left, ending in an arrowhead that points down at the lower left.
    auto inShape = [](int x, int y) {
        const double cx = 12, cy = 12;
        const double d = std::hypot(x - cx, y - cy);
        const double deg = std::atan2(cy - y, x - cx) * 180.0 / M_PI;
        if (d >= 4 && d <= 8 && deg >= 30 && deg <= 180)
            return true;
        // Arrowhead: base across y = 12 from x = 1 to 11, tip at (6, 18).
        if (y >= 12 && y <= 18) {
            const double half = 5.0 * (18 - y) / 6.0;
            return std::abs(x - 6) <= half;
        }
        return false;
    };
    QImage img(32, 32, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const int sx = left ? x : 21 - x;   // the right-turn arrow is the mirror
            if (inShape(sx, y)) {
                img.setPixelColor(x, y, kWhite);
                continue;
            }
            bool edge = false;
            for (int dy = -1; dy <= 1 && !edge; ++dy)
                for (int dx = -1; dx <= 1 && !edge; ++dx)
                    edge = inShape(sx + dx, y + dy);
            if (edge)
                img.setPixelColor(x, y, kBlack);
        }
    return img;
}

}  // namespace SmallArt
