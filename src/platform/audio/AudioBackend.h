#pragma once
// Where the mix goes: the sound device, a WAV file, or nowhere.
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"

namespace Orvane {

enum class AudioBackendKind { Null, File, Device };

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual AudioBackendKind Kind() const = 0;
    virtual const char* Name() const = 0;
    // Device backends pace themselves by what they have queued; the others follow the engine clock.
    virtual bool FollowsEngineClock() const { return true; }
    // Device: how many frames to mix now to keep its queue filled.
    virtual int FramesWanted(double frameSeconds) { return 0; }
    virtual void Submit(const float* interleaved, int frames) = 0;
    virtual void Close() {}
};

// Headless: the mix runs (sources advance, clips end) and is dropped.
class NullAudioBackend : public AudioBackend {
public:
    AudioBackendKind Kind() const override { return AudioBackendKind::Null; }
    const char* Name() const override { return "null"; }
    void Submit(const float*, int) override {}
};

// Renders the mix into a 32-bit float stereo WAV, as fast as the engine clock runs.
class FileAudioBackend : public AudioBackend {
public:
    bool Open(const std::string& path);
    AudioBackendKind Kind() const override { return AudioBackendKind::File; }
    const char* Name() const override { return "file"; }
    void Submit(const float* interleaved, int frames) override;
    void Close() override;
    ~FileAudioBackend() override { Close(); }
    const std::string& Path() const { return _path; }

private:
    WavWriter _writer;
    std::string _path;
};

// The SDL2 audio device, fed from the main thread through SDL's queue.
class SdlAudioBackend : public AudioBackend {
public:
    // False (with the reason in `error`) when no device can be opened.
    bool Open(std::string& error);
    AudioBackendKind Kind() const override { return AudioBackendKind::Device; }
    const char* Name() const override { return "device"; }
    bool FollowsEngineClock() const override { return false; }
    int FramesWanted(double frameSeconds) override;
    void Submit(const float* interleaved, int frames) override;
    void Close() override;
    ~SdlAudioBackend() override { Close(); }

private:
    unsigned _device = 0;
    int _deviceFrames = 512;
};

// The platform's sound device (SDL2 on the desktop, Web Audio in a browser); nullptr with the reason
// in `error` when there is none.
std::unique_ptr<AudioBackend> OpenDeviceAudio(std::string& error);

} // namespace Orvane
