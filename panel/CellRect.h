#pragma once
// A panel cell's rectangle, in the view's logical coordinates, as Qt's
// rectangle: for painting and the update region.
#include <QRect>

#include "panel/Rect.h"

inline QRect ToQRect(const RECT& rc) { return QRect(rc.left, rc.top, rc.Width(), rc.Height()); }
