#pragma once
// A rectangle by its four edges, in whatever units its user measures: the
// panel's cells in the view's logical pixels, the printout's paper and text
// area in twips (where y grows upward, so bottom lies below top at a smaller
// y and the height is negative). Plain C++, so that the page arithmetic can
// use it without Qt.
struct RECT {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    // Left and top are inside, right and bottom just outside: a point on
    // them lies in the neighbour.
    constexpr bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};
