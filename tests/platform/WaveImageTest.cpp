// Reading the header of a WAVE image: the format, where the samples are,
// and refusal of what cannot be played.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QtEndian>

#include "platform/WaveImage.h"

namespace {

// RIFF stores numbers little-endian, so both helpers append their value in that byte order.
void Put32(QByteArray& b, quint32 v) { char le[4]; qToLittleEndian(v, le); b.append(le, 4); }
void Put16(QByteArray& b, quint16 v) { char le[2]; qToLittleEndian(v, le); b.append(le, 2); }

// Builds a chunk as a four-character id, a 32-bit body size, the body, and one pad byte when the
// size is odd. The size field excludes the pad, so a 3-byte body takes 8 + 3 + 1 = 12 bytes.
QByteArray Chunk(const char* id, const QByteArray& body)
{
    QByteArray c(id, 4);
    Put32(c, static_cast<quint32>(body.size()));
    c.append(body);
    if (body.size() & 1)
        c.append('\0');
    return c;
}

// Builds a PCM-style fmt body. Byte rate is rate * channels * bits / 8 and block align is channels
// * bits / 8; for example 22050 Hz mono 8-bit gives 22050 and 1.
QByteArray Fmt(int tag, int channels, int rate, int bits)
{
    QByteArray f;
    Put16(f, tag);
    Put16(f, channels);
    Put32(f, rate);
    Put32(f, rate * channels * bits / 8);
    Put16(f, channels * bits / 8);
    Put16(f, bits);
    return f;
}

// The size field counts "WAVE" as well as the chunks, hence the extra 4.
QByteArray Riff(const QByteArray& chunks)
{
    QByteArray r("RIFF");
    Put32(r, static_cast<quint32>(chunks.size() + 4));
    r.append("WAVE");
    r.append(chunks);
    return r;
}

const BYTE* Bytes(const QByteArray& b) { return reinterpret_cast<const BYTE*>(b.constData()); }

}  // namespace

TEST(WaveImage, ReadsFormatAndSamples)
{
    const QByteArray samples(7, '\x80');
    const struct {
        const char* name;
        QByteArray image;
        int channels, bits;
        std::size_t frames;
    } cases[] = {
        {"plain", Riff(Chunk("fmt ", Fmt(1, 1, 22050, 8)) + Chunk("data", samples)), 1, 8, 7},
        {"fact and odd list skipped",
         Riff(Chunk("fmt ", Fmt(1, 1, 22050, 8)) + Chunk("LIST", QByteArray(3, 'x')) +
              Chunk("fact", QByteArray(4, '\0')) + Chunk("data", samples)),
         1, 8, 7},
        {"stereo 16-bit drops a partial frame", Riff(Chunk("fmt ", Fmt(1, 2, 44100, 16)) + Chunk("data", samples)), 2,
         16, 1},
    };
    for (const auto& c : cases) {
        WaveImage w;
        ASSERT_TRUE(w.Parse(Bytes(c.image), static_cast<std::size_t>(c.image.size()))) << c.name;
        EXPECT_EQ(w.nChannels, c.channels) << c.name;
        EXPECT_EQ(w.nBitsPerSample, c.bits) << c.name;
        EXPECT_EQ(w.nFrames, c.frames) << c.name;
        EXPECT_EQ(w.pSamples[0], 0x80) << c.name;
    }
}

TEST(WaveImage, DataRunningPastTheEndIsCutToWhatThereIs)
{
    QByteArray image = Riff(Chunk("fmt ", Fmt(1, 1, 22050, 8)) + Chunk("data", QByteArray(100, '\x80')));
    // The data header still claims 100 bytes, but only 60 remain; mono 8-bit is one byte per
    // frame, so that is 60 frames.
    image.chop(40);
    WaveImage w;
    ASSERT_TRUE(w.Parse(Bytes(image), static_cast<std::size_t>(image.size())));
    EXPECT_EQ(w.nFrames, 60u);
}

TEST(WaveImage, RefusesWhatCannotBePlayed)
{
    const QByteArray data = Chunk("data", QByteArray(8, '\x80'));
    // Refused cases include an uncompressed format tag other than 1, 24-bit samples, zero
    // channels, data that precedes its format, a missing data chunk, and a chunk whose size field
    // runs far past the end of the image.
    const struct { const char* name; QByteArray image; } cases[] = {
        {"empty", QByteArray()},
        {"not RIFF", QByteArray("RIFX\0\0\0\0WAVE", 12) + Chunk("fmt ", Fmt(1, 1, 8000, 8)) + data},
        {"compressed", Riff(Chunk("fmt ", Fmt(2, 1, 8000, 8)) + data)},
        {"24-bit", Riff(Chunk("fmt ", Fmt(1, 1, 8000, 24)) + data)},
        {"no channels", Riff(Chunk("fmt ", Fmt(1, 0, 8000, 8)) + data)},
        {"data before format", Riff(data + Chunk("fmt ", Fmt(1, 1, 8000, 8)))},
        {"no data", Riff(Chunk("fmt ", Fmt(1, 1, 8000, 8)))},
        {"chunk longer than the file", Riff(QByteArray("junk\xff\xff\xff\x7f", 8))},
    };
    for (const auto& c : cases) {
        WaveImage w;
        EXPECT_FALSE(w.Parse(Bytes(c.image), static_cast<std::size_t>(c.image.size()))) << c.name;
        // A refused image leaves no sample pointer behind.
        EXPECT_EQ(w.pSamples, nullptr) << c.name;
    }
    WaveImage w;
    // A null pointer is refused even when a non-zero length is given.
    EXPECT_FALSE(w.Parse(nullptr, 100));
}
