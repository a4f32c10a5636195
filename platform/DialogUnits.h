#pragma once
// Dialog units, the measure the dialogs' layouts are written in: a quarter
// of the base unit across and an eighth of it down, the base unit being the
// average character width and the height of the dialog's font (or fixed
// numbers for a layout drawn for one known font). Like the system the
// layouts were drawn for, each edge goes to its nearest pixel (halves away
// from zero) on its own, so two controls that meet in dialog units meet in
// pixels too.
#include <QFontMetrics>
#include <QRect>
#include <QSizeF>
#include <cmath>

class DialogUnits {
public:
    DialogUnits(double baseX, double baseY) : m_unitX(baseX / 4), m_unitY(baseY / 8) {}
    explicit DialogUnits(const QFontMetrics& fm) : DialogUnits(fm.averageCharWidth(), fm.height()) {}

    // The same units stretched by the given factors across and down.
    DialogUnits Scaled(QSizeF factor) const
    {
        return DialogUnits(4 * m_unitX * factor.width(), 8 * m_unitY * factor.height());
    }

    // Pixels of one dialog unit, unrounded.
    double UnitX() const { return m_unitX; }
    double UnitY() const { return m_unitY; }

    // Where x units across, or y units down, falls in pixels.
    int X(int x) const { return Round(x * m_unitX); }
    int Y(int y) const { return Round(y * m_unitY); }

    // The pixels of the rectangle at (x, y), cx by cy units.
    QRect Rect(int x, int y, int cx, int cy) const
    {
        return QRect(QPoint(X(x), Y(y)), QPoint(X(x + cx) - 1, Y(y + cy) - 1));
    }
    QSize Size(int cx, int cy) const { return QSize(X(cx), Y(cy)); }

private:
    static int Round(double v) { return static_cast<int>(std::lround(v)); }

    double m_unitX;
    double m_unitY;
};
