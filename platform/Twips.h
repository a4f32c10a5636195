#pragma once
// The twip, a twentieth of a point, is the unit the printout is laid out in.
// Plain C++, so that the page arithmetic can use it without a painter.
inline constexpr int kTwipsPerInch = 1440;
