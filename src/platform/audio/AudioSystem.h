#pragma once
// The audio subsystem: mixes every source and mixer group once per engine frame and hands the
// result to its backend. Runs on the main thread, so sources need no locking.
//
// With the null and file backends the mix follows the engine clock (the virtual clock when
// headless): a frame of dt seconds mixes dt seconds of sound, however fast frames run.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/engine/Engine.h"

namespace Orvane {

class AudioSystem : public EngineSubsystem {
public:
    // Opens the chosen backend and plugs into the current engine. A device that cannot be
    // opened, or a file that cannot be written, falls back to the null backend (one log line).
    static std::unique_ptr<AudioSystem> Create(AudioBackendKind kind, const std::string& outPath = {});
    static AudioSystem* Instance() { return s_instance; }
    ~AudioSystem() override;

    AudioBackendKind Kind() const { return _backend->Kind(); }
    AudioBackend& Backend() { return *_backend; }
    int64_t FramesMixed() const { return _framesMixed; }
    // Finishes the backend (the file backend completes its WAV); mixing stops.
    void Close();

    // The master bus' limiter looks this far ahead (1.5 ms): the mix comes out this many frames late.
    static constexpr int kLookAheadFrames = 72;

    int Order() const override { return 100; }
    void OnEndOfFrame() override;

    // Mixes `frames` frames of every live source and mixer group into `out` (stereo interleaved,
    // overwritten), through the master bus' look-ahead limiter: never above -1 dBFS, kLookAheadFrames late. The frame loop calls this; tests and benchmarks may call it directly.
    static void Mix(float* out, int frames);
    // What the null backend does instead: every voice moves on as if mixed, nothing is computed.
    static void Advance(int64_t frames);
    // The last source is gone: the mix is silent, so the limiter lets go at once.
    static void SourcesGone();

private:
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
    static AudioSystem* s_instance;
    Engine* _engine = nullptr;
    std::unique_ptr<AudioBackend> _backend;
    double _startTime = 0;
    int64_t _framesMixed = 0;
    bool _closed = false;
    std::vector<float> _buffer;
};

} // namespace Orvane
