#pragma once
// One panel cell in the view's logical coordinates. Right and bottom lie
// just outside, so a point on them is not in the cell.
#include <QRect>

#include "panel/Rect.h"

using CellRect = RECT;

// The cell as Qt's rectangle, for painting and the update region.
inline QRect ToQRect(const RECT& rc) { return QRect(rc.left, rc.top, rc.Width(), rc.Height()); }
