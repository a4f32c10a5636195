/*
 * Rasterises shapes pixel by pixel, testing each pixel's integer coordinates against a shape
 * predicate. The rounded-rectangle fill and outline share InRoundRect; the disc, ring and disc
 * outline share Dist and visit every pixel of the image, so those shapes are clipped to it.
 * Outlines are the shape's pixels with at least one of their four neighbours outside it.
 */
#include "Raster.h"

#include <cmath>

namespace Raster {

bool InRoundRect(int x, int y, int x0, int y0, int x1, int y1, int r)
{
    if (x < x0 || x > x1 || y < y0 || y > y1)
        return false;
    // Corner centres sit r pixels in from each edge; a pixel in a corner
    // square belongs to the shape when its centre is within r of that centre.
    const double cxl = x0 + r, cxr = x1 - r, cyt = y0 + r, cyb = y1 - r;
    double dx = 0, dy = 0;
    if (x < cxl)
        dx = cxl - x;
    else if (x > cxr)
        dx = x - cxr;
    if (y < cyt)
        dy = cyt - y;
    else if (y > cyb)
        dy = y - cyb;
    // The half pixel widens the corners slightly: with r = 12 at corner (28, 18), pixel (32, 22)
    // has dx = dy = 8, giving 128 <= 156.25, so it is in; (28, 18) itself gives 288 and is out.
    return dx * dx + dy * dy <= (r + 0.5) * (r + 0.5);
}

void FillRoundRect(QImage& img, int x0, int y0, int x1, int y1, int r, QColor c)
{
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (InRoundRect(x, y, x0, y0, x1, y1, r))
                img.setPixelColor(x, y, c);
}

void OutlineRoundRect(QImage& img, int x0, int y0, int x1, int y1, int r, QColor c)
{
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            if (!InRoundRect(x, y, x0, y0, x1, y1, r))
                continue;
            // Neighbours are tested against the same shape, so pixels on the rectangle's own
            // bounds are edge pixels too, since x0 - 1 fails the bounds test.
            const bool edge = !InRoundRect(x - 1, y, x0, y0, x1, y1, r) ||
                              !InRoundRect(x + 1, y, x0, y0, x1, y1, r) ||
                              !InRoundRect(x, y - 1, x0, y0, x1, y1, r) ||
                              !InRoundRect(x, y + 1, x0, y0, x1, y1, r);
            if (edge)
                img.setPixelColor(x, y, c);
        }
}

void FillRect(QImage& img, int x0, int y0, int x1, int y1, QColor c)
{
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            img.setPixelColor(x, y, c);
}

static double Dist(int x, int y, double cx, double cy)
{
    return std::hypot(x - cx, y - cy);
}

void FillDisc(QImage& img, double cx, double cy, double r, QColor c)
{
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (Dist(x, y, cx, cy) <= r)
                img.setPixelColor(x, y, c);
}

void FillRing(QImage& img, double cx, double cy, double r0, double r1, QColor c, double gapDeg)
{
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const double d = Dist(x, y, cx, cy);
            if (d < r0 || d >= r1)
                continue;
            // Angle from twelve o'clock, either way round.
            const double deg = std::abs(std::atan2(x - cx, cy - y)) * 180.0 / M_PI;
            if (gapDeg > 0 && deg < gapDeg)
                continue;
            img.setPixelColor(x, y, c);
        }
}

void OutlineDisc(QImage& img, double cx, double cy, double r, QColor c)
{
    auto in = [&](int x, int y) { return Dist(x, y, cx, cy) <= r; };
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (in(x, y) && (!in(x - 1, y) || !in(x + 1, y) || !in(x, y - 1) || !in(x, y + 1)))
                img.setPixelColor(x, y, c);
}

}  // namespace Raster
