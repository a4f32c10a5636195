#pragma once
// Pixel-exact shapes without smoothing: every picture of the panel keeps to
// a few flat colours, as the panel's artwork does.
#include <QColor>
#include <QImage>

namespace Raster {
// True when pixel (x, y) lies in the rectangle (x0, y0)-(x1, y1), both ends
// included, whose corners are rounded with radius r.
bool InRoundRect(int x, int y, int x0, int y0, int x1, int y1, int r);
void FillRoundRect(QImage& img, int x0, int y0, int x1, int y1, int r, QColor c);
// A one-pixel outline on the inside edge of the rounded rectangle.
void OutlineRoundRect(QImage& img, int x0, int y0, int x1, int y1, int r, QColor c);
void FillRect(QImage& img, int x0, int y0, int x1, int y1, QColor c);
// Pixels whose centre lies within distance r of (cx, cy).
void FillDisc(QImage& img, double cx, double cy, double r, QColor c);
// Pixels whose centre's distance from (cx, cy) lies in [r0, r1), except
// those within gapDeg degrees either side of twelve o'clock.
void FillRing(QImage& img, double cx, double cy, double r0, double r1, QColor c,
              double gapDeg = 0);
// The outer one-pixel edge of FillDisc's disc.
void OutlineDisc(QImage& img, double cx, double cy, double r, QColor c);
}
