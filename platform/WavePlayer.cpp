#include "platform/WavePlayer.h"

#include <QGuiApplication>
#include <alsa/asoundlib.h>
#include <chrono>
#include <thread>

#include "platform/WaveImage.h"

namespace {

using Clock = std::chrono::steady_clock;

// A click that has not drained this long after its own length has ended is
// abandoned; after a few such stalls in a row the device is given up.
constexpr auto kDrainGrace = std::chrono::milliseconds(250);
constexpr int kStallsBeforeSilence = 3;

struct Device {
    std::string name = "default";
    bool nameChosen = false;   // a test named the device
    bool tried = false;        // opened once, or failed to: no second try
    snd_pcm_t* pcm = nullptr;
    int channels = 0, rate = 0, bits = 0;   // the parameters set last
    int stalls = 0;
    std::function<void(int)> recorder;
    WavePlayer::Step failStep = WavePlayer::Step::Prepare;
    int failError = 0;   // a failure a test asked for, not yet reported
};

Device& TheDevice()
{
    static Device device;
    return device;
}

// ALSA prints its errors on stderr by default; the program stays quiet.
void SilentAlsaError(const char*, int, const char*, int, const char*, ...) {}

void Close(Device& d)
{
    if (d.pcm)
        snd_pcm_close(d.pcm);
    d.pcm = nullptr;
    d.channels = d.rate = d.bits = 0;
}

bool Open(Device& d)
{
    if (d.tried)
        return d.pcm != nullptr;
    d.tried = true;
    if (!d.nameChosen && QGuiApplication::platformName() == QLatin1String("offscreen"))
        return false;
    snd_lib_error_set_handler(SilentAlsaError);
    if (snd_pcm_open(&d.pcm, d.name.c_str(), SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0)
        d.pcm = nullptr;
    return d.pcm != nullptr;
}

// The error a test asked this step to report, once; 0 otherwise.
int InjectedError(Device& d, WavePlayer::Step step)
{
    if (d.failError == 0 || d.failStep != step)
        return 0;
    const int error = d.failError;
    d.failError = 0;
    return error;
}

bool Configure(Device& d, const WaveImage& w)
{
    if (w.nChannels == d.channels && w.nSamplesPerSec == d.rate && w.nBitsPerSample == d.bits)
        return true;
    const snd_pcm_format_t format = w.nBitsPerSample == 8 ? SND_PCM_FORMAT_U8 : SND_PCM_FORMAT_S16_LE;
    int set = InjectedError(d, WavePlayer::Step::Configure);
    if (set == 0)
        set = snd_pcm_set_params(d.pcm, format, SND_PCM_ACCESS_RW_INTERLEAVED, w.nChannels,
                                 w.nSamplesPerSec, 1, 100000);
    if (set < 0)
        return false;
    d.channels = w.nChannels;
    d.rate = w.nSamplesPerSec;
    d.bits = w.nBitsPerSample;
    return true;
}

int MillisecondsLeft(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

enum class Outcome { Played, Stalled, Failed };

// Prepare, write, drain. Stalled when the deadline passed first; Failed when
// the device could not be prepared or recovered from an error.
Outcome PlayOnce(Device& d, const WaveImage& w)
{
    const auto length = std::chrono::microseconds(w.nFrames * 1000000 / w.nSamplesPerSec);
    const auto deadline = Clock::now() + length + kDrainGrace;
    int prepared = InjectedError(d, WavePlayer::Step::Prepare);
    if (prepared == 0)
        prepared = snd_pcm_prepare(d.pcm);
    if (prepared < 0)
        return Outcome::Failed;
    const std::size_t frameBytes = static_cast<std::size_t>(w.nChannels) * (w.nBitsPerSample / 8);
    const BYTE* p = w.pSamples;
    snd_pcm_uframes_t left = w.nFrames;
    while (left > 0) {
        snd_pcm_sframes_t n = InjectedError(d, WavePlayer::Step::Write);
        if (n == 0)
            n = snd_pcm_writei(d.pcm, p, left);
        if (n == -EAGAIN) {
            if (Clock::now() >= deadline)
                break;
            snd_pcm_wait(d.pcm, MillisecondsLeft(deadline));
            continue;
        }
        if (n < 0) {
            // An underrun or a suspend is recovered; anything else is a
            // device that has gone.
            if (snd_pcm_recover(d.pcm, static_cast<int>(n), 1) < 0)
                return Outcome::Failed;
            continue;
        }
        p += static_cast<std::size_t>(n) * frameBytes;
        left -= static_cast<snd_pcm_uframes_t>(n);
    }
    // In non-blocking mode the drain goes on by itself; watch it end.
    snd_pcm_drain(d.pcm);
    while (snd_pcm_state(d.pcm) == SND_PCM_STATE_DRAINING) {
        if (Clock::now() >= deadline) {
            snd_pcm_drop(d.pcm);
            return Outcome::Stalled;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return left == 0 ? Outcome::Played : Outcome::Stalled;
}

}  // namespace

void WavePlayer::PlayClick(const WaveResource& wave, bool bSoundOn)
{
    if (bSoundOn)
        Play(wave);
}

void WavePlayer::Play(const WaveResource& wave)
{
    Device& d = TheDevice();
    if (d.recorder) {
        d.recorder(wave.nId);
        return;
    }
    WaveImage w;
    if (!w.Parse(wave.pData, static_cast<std::size_t>(wave.abImage.size())) || w.nFrames == 0)
        return;
    if (!Open(d))
        return;
    if (!Configure(d, w)) {
        // All the clicks share one format: a device that will not take it
        // takes none of them.
        Close(d);
        return;
    }
    switch (PlayOnce(d, w)) {
    case Outcome::Played:
        d.stalls = 0;
        break;
    case Outcome::Stalled:
        if (++d.stalls >= kStallsBeforeSilence)
            Close(d);   // a device that keeps stalling is as good as none
        break;
    case Outcome::Failed:
        Close(d);   // not opened again: silence for the rest of the run
        break;
    }
}

void WavePlayer::SetRecorder(std::function<void(int)> recorder)
{
    TheDevice().recorder = std::move(recorder);
}

void WavePlayer::SetDeviceName(const std::string& name)
{
    Device& d = TheDevice();
    Close(d);
    d.name = name;
    d.nameChosen = true;
    d.tried = false;
    d.stalls = 0;
}

bool WavePlayer::DeviceOpen()
{
    return TheDevice().pcm != nullptr;
}

void WavePlayer::FailNext(Step step, int error)
{
    Device& d = TheDevice();
    d.failStep = step;
    d.failError = error;
}

void WavePlayer::Reset()
{
    Device& d = TheDevice();
    Close(d);
    d = Device{};
}
