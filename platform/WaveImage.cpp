/*
 * Parses a RIFF WAVE image in place. It checks the 12-byte header, walks the chunks with
 * little-endian reads, takes the format from "fmt " and, at the first "data" chunk after it,
 * points at the samples and counts frames. The result is built in a local copy and assigned to
 * *this only on success.
 */
#include "platform/WaveImage.h"

#include <cstring>

namespace {

unsigned Le16(const BYTE* p) { return p[0] | (p[1] << 8); }
unsigned long Le32(const BYTE* p)
{
    // The top byte is widened to unsigned long first, so shifting it by 24 cannot overflow an int.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<unsigned long>(p[3]) << 24);
}

}  // namespace

bool WaveImage::Parse(const BYTE* image, std::size_t size)
{
    if (!image || size < 12 || std::memcmp(image, "RIFF", 4) != 0 || std::memcmp(image + 8, "WAVE", 4) != 0)
        return false;
    WaveImage w;
    bool haveFormat = false;
    std::size_t pos = 12;
    // Each chunk starts with an 8-byte header (id and length); the walk stops once fewer remain.
    while (pos + 8 <= size) {
        const BYTE* chunk = image + pos;
        const unsigned long length = Le32(chunk + 4);
        const BYTE* body = chunk + 8;
        const std::size_t available = size - pos - 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // The 16 bytes read are the format tag, channels, rate, and bits at offset 14.
            if (length < 16 || available < 16)
                return false;
            if (Le16(body) != 1)   // PCM only
                return false;
            w.nChannels = static_cast<int>(Le16(body + 2));
            w.nSamplesPerSec = static_cast<int>(Le32(body + 4));
            w.nBitsPerSample = static_cast<int>(Le16(body + 14));
            if (w.nChannels < 1 || w.nSamplesPerSec < 1 ||
                (w.nBitsPerSample != 8 && w.nBitsPerSample != 16))
                return false;
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat)
                return false;
            // Example: a length of 1000 with 600 bytes left uses 600; 16-bit stereo has 4-byte
            // frames, giving 150 frames.
            const std::size_t bytes = length < available ? length : available;
            const std::size_t frameBytes = static_cast<std::size_t>(w.nChannels) * (w.nBitsPerSample / 8);
            w.pSamples = body;
            w.nFrames = bytes / frameBytes;
            *this = w;
            return true;
        }
        // Chunks are padded to an even length.
        const std::size_t step = 8 + static_cast<std::size_t>(length) + (length & 1);
        // An odd length of 9 steps 18; a step past the end fails rather than moving pos beyond
        // size.
        if (step > size - pos)
            return false;
        pos += step;
    }
    return false;
}
