#pragma once
// One WAVE sound of the program, loaded once by its owner's constructor and
// kept for the whole run, so that a click plays straight from memory with
// nothing looked up or decoded. Played with WavePlayer::PlayClick, which
// sounds only when its caller says the sound is on.
#include <QByteArray>

#include "machine/Types.h"

struct WaveResource {
    int nId = 0;               // the resource number
    QByteArray abImage;        // the RIFF WAVE file image
    const BYTE* pData = nullptr;   // its first byte; null when the load failed

    void Load(int id);
};
