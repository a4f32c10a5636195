#pragma once
// The pictures of the tool-bar buttons (16 x 15, as the bars are laid out)
// and the application icon, drawn in code at start-up: a few vector shapes
// each, rendered at single and double resolution.
#include <QIcon>

#include "machine/Types.h"

constexpr int kButtonImageWidth = 16;
constexpr int kButtonImageHeight = 15;

// The button picture of a command; a null icon for a command without one.
QIcon ToolBarIcon(UINT id);

// The application icon (frame, About box): a small front panel.
QIcon ApplicationIcon();
