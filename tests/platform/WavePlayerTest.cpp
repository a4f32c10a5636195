// The click player: the recorder seam, silence without a device, and the
// ALSA road itself on the "null" device, which takes samples and plays
// nothing. The player's device is kept for the whole run, so each test
// starts from, and leaves, a fresh run's state.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <cerrno>
#include <vector>

#include "platform/WavePlayer.h"
#include "res/resource.h"

namespace {

class WavePlayerTest : public ::testing::Test {
protected:
    void SetUp() override { WavePlayer::Reset(); }
    void TearDown() override { WavePlayer::Reset(); }
};

TEST_F(WavePlayerTest, RecorderHearsEveryPlayInOrder)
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

TEST_F(WavePlayerTest, OffscreenOpensNoDeviceAndStaysSilent)
{
    WaveResource key;
    key.Load(IDR_WAVE_KEY);
    WavePlayer::Play(key);
    EXPECT_FALSE(WavePlayer::DeviceOpen());
}

TEST_F(WavePlayerTest, PlaysThroughAlsaAndReturnsPromptly)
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

TEST_F(WavePlayerTest, MissingDeviceMeansSilenceForTheRun)
{
    WavePlayer::SetDeviceName("no-such-zintal-device");
    WaveResource key;
    key.Load(IDR_WAVE_KEY);
    WavePlayer::Play(key);
    WavePlayer::Play(key);
    EXPECT_FALSE(WavePlayer::DeviceOpen());
}

// A device that fails mid-run: an underrun is recovered and the device
// kept; a device that cannot be prepared, or whose error cannot be
// recovered, is given up at once and never opened again.
TEST_F(WavePlayerTest, DeviceThatFailsIsGivenUpForTheRun)
{
    struct Case {
        const char* name;
        WavePlayer::Step step;
        int error;
        bool bKept;
    } cases[] = {
        {"underrun on write", WavePlayer::Step::Write, -EPIPE, true},
        {"gone on write", WavePlayer::Step::Write, -ENODEV, false},
        {"gone on prepare", WavePlayer::Step::Prepare, -ENODEV, false},
        {"busy on prepare", WavePlayer::Step::Prepare, -EBUSY, false},
    };
    WaveResource key;
    key.Load(IDR_WAVE_KEY);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WavePlayer::Reset();
        WavePlayer::SetDeviceName("null");
        WavePlayer::Play(key);
        ASSERT_TRUE(WavePlayer::DeviceOpen());
        WavePlayer::FailNext(c.step, c.error);
        WavePlayer::Play(key);
        EXPECT_EQ(WavePlayer::DeviceOpen(), c.bKept);
        WavePlayer::Play(key);   // the failure was once; a given-up device stays shut
        EXPECT_EQ(WavePlayer::DeviceOpen(), c.bKept);
    }
}

// A device that opens but will not take the clicks' format is given up at
// once, not asked again at every click.
TEST_F(WavePlayerTest, DeviceThatRefusesTheFormatIsGivenUp)
{
    WaveResource key;
    key.Load(IDR_WAVE_KEY);
    WavePlayer::SetDeviceName("null");
    WavePlayer::FailNext(WavePlayer::Step::Configure, -EINVAL);
    WavePlayer::Play(key);
    EXPECT_FALSE(WavePlayer::DeviceOpen());
    WavePlayer::Play(key);
    EXPECT_FALSE(WavePlayer::DeviceOpen());
}

}  // namespace
