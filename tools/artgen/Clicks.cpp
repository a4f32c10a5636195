#include "Clicks.h"

#include <QtEndian>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr int kRate = 22050;

// Deterministic noise, so that the committed files come out the same.
struct Noise {
    std::uint32_t s;
    double Next()
    {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return (s / 4294967295.0) * 2.0 - 1.0;
    }
};

// One strike: a burst of noise and a ringing tone, both dying away.
struct Strike {
    int start;           // sample where it begins
    double amplitude;
    double noiseShare;   // 0 = pure tone, 1 = pure noise
    double toneHz;
    double decayMs;
};

std::vector<std::uint8_t> Render(int samples, std::uint32_t seed, std::initializer_list<Strike> strikes)
{
    Noise noise{seed};
    std::vector<std::uint8_t> out(samples);
    const int fade = 24;   // the tail fades to silence: no click of its own
    for (int i = 0; i < samples; ++i) {
        const double n = noise.Next();
        double v = 0;
        for (const Strike& s : strikes) {
            if (i < s.start)
                continue;
            const double t = (i - s.start) / double(kRate);
            const double env = std::exp(-t * 1000.0 / s.decayMs);
            const double tone = std::sin(2 * M_PI * s.toneHz * t);
            v += s.amplitude * env * (s.noiseShare * n + (1 - s.noiseShare) * tone);
        }
        if (i >= samples - fade)
            v *= double(samples - 1 - i) / fade;
        const long q = std::lround(128 + v);
        out[i] = static_cast<std::uint8_t>(q < 0 ? 0 : q > 255 ? 255 : q);
    }
    return out;
}

void Put32(QByteArray& b, std::uint32_t v)
{
    char le[4];
    qToLittleEndian(v, le);
    b.append(le, 4);
}

void Put16(QByteArray& b, std::uint16_t v)
{
    char le[2];
    qToLittleEndian(v, le);
    b.append(le, 2);
}

// The WAVE image; with fact set it carries a 'fact' chunk with the sample
// count between the format and the data, as some editors write it. The data
// chunk is the last and is not padded, odd length or not.
QByteArray Wave(const std::vector<std::uint8_t>& pcm, bool fact)
{
    QByteArray body;
    body.append("WAVE");
    body.append("fmt ");
    Put32(body, 16);
    Put16(body, 1);          // PCM
    Put16(body, 1);          // mono
    Put32(body, kRate);
    Put32(body, kRate);      // bytes per second
    Put16(body, 1);          // block align
    Put16(body, 8);          // bits per sample
    if (fact) {
        body.append("fact");
        Put32(body, 4);
        Put32(body, static_cast<std::uint32_t>(pcm.size()));
    }
    body.append("data");
    Put32(body, static_cast<std::uint32_t>(pcm.size()));
    body.append(reinterpret_cast<const char*>(pcm.data()), static_cast<qsizetype>(pcm.size()));
    QByteArray file("RIFF");
    Put32(file, static_cast<std::uint32_t>(body.size()));
    file.append(body);
    return file;
}

}  // namespace

namespace Clicks {

QByteArray KeyClick()
{
    return Wave(Render(312, 0x5EED1u, {{0, 70, 0.55, 3100, 1.6}, {90, 18, 0.7, 2200, 1.0}}), true);
}

QByteArray OnClick()
{
    return Wave(Render(444, 0x5EED2u, {{0, 85, 0.45, 1250, 2.6}, {205, 35, 0.6, 1900, 1.4}}), false);
}

QByteArray OffClick()
{
    return Wave(Render(427, 0x5EED3u, {{0, 80, 0.45, 820, 3.0}, {170, 28, 0.6, 1400, 1.4}}), false);
}

}  // namespace Clicks
