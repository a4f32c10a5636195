#pragma once
// Plays the program's click sounds, synchronously: a call returns when its
// sound has ended, so two clicks never overlap, and a running machine holds
// for the click's length, as the panel expects.
//
// Sound goes to ALSA's "default" device, opened at the first click and kept
// for the run. Each click is prepared, written and drained; the drain is
// bounded so that a stalled sound server cannot freeze the window. No device
// means silence for the rest of the run, never an error; so does a device
// that can no longer be prepared or recovered (unplugged, its server gone).
// On a display-less (offscreen) platform nothing is opened unless a test
// names a device.
#include <functional>
#include <string>

#include "platform/WaveResource.h"

class WavePlayer {
public:
    static void Play(const WaveResource& wave);
    // A click of the panel or a device: played when the caller says the
    // sound is on (the Sound command's switch), silent otherwise.
    static void PlayClick(const WaveResource& wave, bool bSoundOn);

    // Test seam: while set, every play is handed to the recorder with the
    // sound's resource number instead of the device, and nothing sounds.
    static void SetRecorder(std::function<void(int id)> recorder);
    // Test seam: the ALSA device the next play opens, replacing the kept one
    // (for instance "null", which takes the samples and plays nothing).
    static void SetDeviceName(const std::string& name);
    // True when a device is open and has taken the last sound.
    static bool DeviceOpen();

    // Test seam: the next call of the given step reports this ALSA error
    // (negative) instead of doing its work, once, as a device that fails
    // mid-run would.
    enum class Step { Configure, Prepare, Write };
    static void FailNext(Step step, int error);
    // Test seam: back to the state of a fresh run: no device tried, the
    // "default" name, no recorder, no failure pending.
    static void Reset();
};
