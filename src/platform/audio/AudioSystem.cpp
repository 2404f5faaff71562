#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioFormat.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace Orvane {

AudioSystem* AudioSystem::s_instance = nullptr;

namespace {
constexpr int kCh = AudioFormat::kChannels;

// The master bus: a peak limiter that holds the mix at -1 dBFS. It reacts within the frame (no
// look-ahead, so no added latency) and lets go over 60 ms, so a pile-up of loud effects is turned
// down as a whole instead of clipping; below the ceiling it passes the mix untouched.
struct MasterBus {
    static constexpr float kCeiling = 0.89f;
    float gain = 1;
    void Reset() { *this = MasterBus{}; }
    void Process(float* io, int frames) {
        const float release = 1.0f - std::exp(-1.0f / (0.06f * AudioFormat::kSampleRate));
        for (int i = 0; i < frames; ++i) {
            float* f = io + size_t(i) * kCh;
            float peak = 0;
            for (int c = 0; c < kCh; ++c) peak = std::max(peak, std::fabs(f[c]));
            float need = peak > kCeiling ? kCeiling / peak : 1.0f;
            gain = std::min(need, gain + (1.0f - gain) * release);
            if (gain > 0.9999f) gain = 1.0f;
            if (gain < 1.0f)
                for (int c = 0; c < kCh; ++c) f[c] = std::clamp(f[c] * gain, -kCeiling, kCeiling);
        }
    }
};
MasterBus& Bus() {
    static MasterBus bus;
    return bus;
}
} // namespace

std::unique_ptr<AudioSystem> AudioSystem::Create(AudioBackendKind kind, const std::string& outPath) {
    std::unique_ptr<AudioBackend> backend;
    if (kind == AudioBackendKind::Device) {
        std::string error;
        backend = OpenDeviceAudio(error);
        if (!backend)
            Log::Warning("Audio: no sound device (" + error + "), running without sound");
    } else if (kind == AudioBackendKind::File) {
        auto file = std::make_unique<FileAudioBackend>();
        if (file->Open(outPath))
            backend = std::move(file);
        else
            Log::Warning("Audio: cannot write " + outPath + ", running without sound");
    }
    if (!backend) backend = std::make_unique<NullAudioBackend>();
    return std::unique_ptr<AudioSystem>(new AudioSystem(std::move(backend)));
}

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : _backend(std::move(backend)) {
    _engine = Engine::Instance();
    if (_engine) {
        _engine->AddSubsystem(this);
        _startTime = _engine->Clock().realtime;
    }
    _buffer.resize(size_t(AudioFormat::kBlockFrames) * kCh);
    Bus().Reset();  // a new output starts from silence, whatever the last one ended on
    s_instance = this;
}

AudioSystem::~AudioSystem() {
    Close();
    // The engine may already be gone (and a new one current) when this outlives it.
    if (_engine && Engine::Instance() == _engine) _engine->RemoveSubsystem(this);
    if (s_instance == this) s_instance = nullptr;
}

void AudioSystem::Close() {
    if (_closed) return;
    _closed = true;
    _backend->Close();
}

void AudioSystem::OnEndOfFrame() {
    if (_closed || !_engine) return;
    int64_t want;
    if (_backend->FollowsEngineClock()) {
        double t = _engine->Clock().realtime - _startTime;
        int64_t due = static_cast<int64_t>(std::floor(t * AudioFormat::kSampleRate + 1e-6));
        want = due - _framesMixed;
    } else {
        want = _backend->FramesWanted(_engine->Clock().unscaledDeltaTime);
    }
    // A stalled frame does not get a burst of catch-up work: sound simply skips ahead.
    int64_t cap = AudioFormat::kSampleRate / 4;
    if (want > cap) {
        _framesMixed += want - cap;
        want = cap;
    }
    if (_backend->Kind() == AudioBackendKind::Null) {
        // Headless runs go much faster than real time; mixing sound nobody hears would dominate them.
        if (want > 0) Advance(want);
        _framesMixed += std::max<int64_t>(want, 0);
        return;
    }
    while (want > 0) {
        int n = static_cast<int>(std::min<int64_t>(want, AudioFormat::kBlockFrames));
        Mix(_buffer.data(), n);
        _backend->Submit(_buffer.data(), n);
        _framesMixed += n;
        want -= n;
    }
}

void AudioSystem::Advance(int64_t frames) {
    for (AudioSource* s : AudioSource::All()) {
        if (!s->Enabled() || !s->GetGameObject() || !s->GetGameObject()->ActiveInHierarchy()) continue;
        s->Advance(frames);
    }
}

void AudioSystem::SourcesGone() { Bus().Reset(); }

void AudioSystem::Mix(float* out, int frames) {
    auto mixers = AudioMixer::LiveMixers();
    while (frames > 0) {
        int n = std::min(frames, AudioFormat::kBlockFrames);
        std::fill(out, out + size_t(n) * kCh, 0.0f);
        for (auto& m : mixers)
            for (auto& g : m->Groups()) g->BeginBlock(n);
        for (AudioSource* s : AudioSource::All()) {
            if (!s->Enabled() || !s->GetGameObject() || !s->GetGameObject()->ActiveInHierarchy()) continue;
            AudioMixerGroup* g = s->OutputAudioMixerGroup().get();
            s->Render(g ? g->Input() : out, n);
        }
        for (auto& m : mixers)
            for (auto& g : m->Groups()) g->EndBlock(g->Parent() ? g->Parent()->Input() : out, n);
        Bus().Process(out, n);
        out += size_t(n) * kCh;
        frames -= n;
    }
}

} // namespace Orvane
