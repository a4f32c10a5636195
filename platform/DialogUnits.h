#pragma once
// Dialog units, the measure the dialogs' layouts are written in: a quarter
// of the base unit across and an eighth of it down, the base unit being the
// average character width and the height of the dialog's font (or fixed
// numbers for a layout drawn for one known font). Like the system the
// layouts were drawn for, each number of a rectangle (x, y, width and
// height) goes to its nearest pixel on its own, halves away from zero:
// n * base / 4 across, n * base / 8 down. A control's right edge is then
// X(x) + X(cx), which can lie a pixel off X(x + cx): two controls that meet
// in dialog units may overlap or part by a pixel, as they do there.
#include <QFontMetrics>
#include <QRect>
#include <QSizeF>
#include <cmath>

class DialogUnits {
public:
    DialogUnits(double baseX, double baseY) : m_baseX(baseX), m_baseY(baseY) {}
    explicit DialogUnits(const QFontMetrics& fm) : DialogUnits(fm.averageCharWidth(), fm.height()) {}

    // The same units stretched by the given factors across and down. The
    // base units keep their fractions; each number still rounds on its own.
    DialogUnits Scaled(QSizeF factor) const
    {
        return DialogUnits(m_baseX * factor.width(), m_baseY * factor.height());
    }

    // Pixels of one dialog unit, unrounded.
    double UnitX() const { return m_baseX / 4; }
    double UnitY() const { return m_baseY / 8; }

    // Pixels of x units across, or y units down: a place or a length alike.
    // With whole base units n * base is exact and the quotient by 4 or 8 too,
    // so a half is a true half.
    int X(int x) const { return Round(x * m_baseX / 4); }
    int Y(int y) const { return Round(y * m_baseY / 8); }

    // The pixels of the rectangle at (x, y), cx by cy units.
    QRect Rect(int x, int y, int cx, int cy) const { return QRect(X(x), Y(y), X(cx), Y(cy)); }
    QSize Size(int cx, int cy) const { return QSize(X(cx), Y(cy)); }

private:
    static int Round(double v) { return static_cast<int>(std::lround(v)); }

    double m_baseX;
    double m_baseY;
};
