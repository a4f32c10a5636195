#pragma once
// What a player needs to know of a RIFF WAVE file image: its PCM format and
// where its samples are. Chunks other than "fmt " and "data" are skipped.
#include <cstddef>

#include "machine/Types.h"

struct WaveImage {
    int nChannels = 0;
    int nSamplesPerSec = 0;
    int nBitsPerSample = 0;
    const BYTE* pSamples = nullptr;
    std::size_t nFrames = 0;   // samples per channel

    // Reads the header of the image of size bytes; false (and the fields
    // left as they were) unless it is uncompressed PCM of 8 or 16 bits with
    // a data chunk. A data chunk that runs past the end is cut to what there
    // is, as a truncated file would be played.
    bool Parse(const BYTE* image, std::size_t size);
};
