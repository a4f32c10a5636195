#pragma once
// The 815 x 419 panel artwork: upper lamp panel, red name band, white lower
// area with the switch panel and the two key switches. The lamps, switch
// faces, knob and keys are drawn over it by the program at run time.
#include <QImage>

namespace PanelArt {
QImage Panel();
}
