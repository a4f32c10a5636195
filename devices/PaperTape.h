#pragma once
// One paper tape of a tape device: 65536 one-byte frames, bit 7 the leftmost
// hole. Frames nStart .. nStart + nLength - 1 are on the tape; the others keep
// their bytes but are off it.
#include "machine/Types.h"

constexpr int kTapeFrames = 65536;
constexpr int kLastTapeFrame = kTapeFrames - 1;

struct PaperTape {
    BYTE abFrames[kTapeFrames];
    int nStart;
    int nLength;
};
