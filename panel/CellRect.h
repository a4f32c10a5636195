#pragma once
// One panel cell in the view's logical coordinates. Right and bottom lie
// just outside, so a point on them is not in the cell.
#include <QPoint>
#include <QRect>

struct CellRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool Contains(QPoint pt) const
    {
        return pt.x() >= left && pt.x() < right && pt.y() >= top && pt.y() < bottom;
    }
    QRect ToQRect() const { return QRect(left, top, Width(), Height()); }
};
