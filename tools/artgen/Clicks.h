#pragma once
// The panel's three click sounds as complete RIFF WAVE images: PCM, one
// channel, 22050 samples per second, 8 bits per sample.
#include <QByteArray>

namespace Clicks {
QByteArray KeyClick();   // 312 samples: knob, lock key, typed key
QByteArray OnClick();    // 444 samples: a switch or latch on, a button pressed
QByteArray OffClick();   // 427 samples: a switch or latch off
}
