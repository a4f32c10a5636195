#pragma once
// The panel's lettering: small capitals seven pixels high, drawn pixel by
// pixel so that the labels stay crisp and narrow enough for a 28-pixel
// column pitch ("SETPC" and "START" stand side by side).
#include <QColor>
#include <QImage>
#include <QString>

namespace PixelFont {
constexpr int kHeight = 7;
// Width in pixels of the text, one blank column between letters.
int TextWidth(const QString& text);
// Draws the text with its top-left pixel at (x, y).
void DrawText(QImage& img, int x, int y, const QString& text, QColor colour);
// Draws the text centred on centreX (the left half gets the odd pixel).
void DrawTextCentred(QImage& img, int centreX, int y, const QString& text, QColor colour);
}
