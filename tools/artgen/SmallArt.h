#pragma once
// The small pictures of the panel: lamps, button faces, knob positions, key
// switches, and the two knob cursors.
#include <QColor>
#include <QImage>
#include <QPoint>

namespace SmallArt {
// A 21 x 21 lamp glowing with the given centre colour.
QImage Lamp(QColor centre);
QImage LampOff();
// A 21 x 21 button face: the disc colour, then either a rim colour or, with
// ring set, the open black ring instead of a rim.
QImage ButtonFace(QColor disc, QColor rim, bool ring);
// The 46 x 46 knob turned to position 0 (PC) .. 4 (EC).
QImage Knob(int position);
// The 34 x 34 key switch with its slot vertical or horizontal.
QImage Key(bool vertical);
// A 32 x 32 cursor of black, white and transparent pixels: the arrow that
// turns the knob left, or its mirror image.
QImage TurnCursor(bool left);
}
