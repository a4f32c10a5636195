// The click player: the recorder seam, silence without a device, and the
// ALSA road itself on the "null" device, which takes samples and plays
// nothing.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <vector>

#include "platform/WavePlayer.h"
#include "res/resource.h"

TEST(WavePlayer, RecorderHearsEveryPlayInOrder)
{
    std::vector<int> heard;
    WavePlayer::SetRecorder([&](int id) { heard.push_back(id); });
    WaveResource on, off;
    on.Load(IDR_WAVE_ON);
    off.Load(IDR_WAVE_OFF);
    WavePlayer::Play(on);
    WavePlayer::Play(off);
    WavePlayer::Play(on);
    WavePlayer::SetRecorder(nullptr);
    EXPECT_EQ(heard, (std::vector<int>{IDR_WAVE_ON, IDR_WAVE_OFF, IDR_WAVE_ON}));
}

TEST(WavePlayer, OffscreenOpensNoDeviceAndStaysSilent)
{
    WaveResource key;
    key.Load(IDR_WAVE_KEY);
    WavePlayer::Play(key);
    EXPECT_FALSE(WavePlayer::DeviceOpen());
}

TEST(WavePlayer, PlaysThroughAlsaAndReturnsPromptly)
{
    WavePlayer::SetDeviceName("null");
    WaveResource key, on;
    key.Load(IDR_WAVE_KEY);
    on.Load(IDR_WAVE_ON);
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < 5; ++i) {
        WavePlayer::Play(key);
        WavePlayer::Play(on);
    }
    // Each play is bounded by its length and a short grace, whatever the
    // device does.
    EXPECT_LT(t.elapsed(), 10 * (20 + 250));
    EXPECT_TRUE(WavePlayer::DeviceOpen());
    // A broken image is skipped, the device kept.
    WaveResource broken;
    broken.abImage = "RIFF junk";
    broken.pData = reinterpret_cast<const BYTE*>(broken.abImage.constData());
    WavePlayer::Play(broken);
    EXPECT_TRUE(WavePlayer::DeviceOpen());
}

TEST(WavePlayer, MissingDeviceMeansSilenceForTheRun)
{
    WavePlayer::SetDeviceName("no-such-zintal-device");
    WaveResource key;
    key.Load(IDR_WAVE_KEY);
    WavePlayer::Play(key);
    WavePlayer::Play(key);
    EXPECT_FALSE(WavePlayer::DeviceOpen());
}
