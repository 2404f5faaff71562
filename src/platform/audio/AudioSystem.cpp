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

// The master bus: a look-ahead peak limiter that holds the mix at -1 dBFS. The mix runs
// kLookAheadFrames late; the gain each frame needs is held over that window and averaged over it,
// so the gain has come down smoothly by the time a peak comes out (no flat-topped samples), and it
// lets go over 60 ms. Below the ceiling the mix passes untouched, only delayed.
struct MasterBus {
    static constexpr float kCeiling = 0.89f;
    static constexpr int kLook = AudioSystem::kLookAheadFrames + 1;
    float delay[kLook * kCh] = {};
    int delayPos = 0;
    // The frames' needed gains, oldest first among those still in the window (each smaller than
    // the ones after it): the front is the window's minimum.
    float holdValue[kLook] = {};
    int64_t holdIndex[kLook] = {};
    int holdFront = 0, holdCount = 0;
    int64_t frame = 0;
    float released = 1;
    float box[kLook];
    double boxSum = kLook;
    int boxPos = 0;
    MasterBus() { std::fill(box, box + kLook, 1.0f); }
    void Reset() { *this = MasterBus{}; }
    float Hold(float need) {
        while (holdCount > 0 && holdValue[(holdFront + holdCount - 1) % kLook] >= need) --holdCount;
        int back = (holdFront + holdCount) % kLook;
        holdValue[back] = need;
        holdIndex[back] = frame;
        ++holdCount;
        if (holdIndex[holdFront] <= frame - kLook) holdFront = (holdFront + 1) % kLook, --holdCount;
        return holdValue[holdFront];
    }
    void Process(float* io, int frames) {
        const float release = 1.0f - std::exp(-1.0f / (0.06f * AudioFormat::kSampleRate));
        for (int i = 0; i < frames; ++i, ++frame) {
            float* f = io + size_t(i) * kCh;
            float peak = 0;
            for (int c = 0; c < kCh; ++c) peak = std::max(peak, std::fabs(f[c]));
            float held = Hold(peak > kCeiling ? kCeiling / peak : 1.0f);
            released = std::min(held, released + (1.0f - released) * release);
            if (released > 0.99999f) released = 1.0f;
            boxSum += double(released) - box[boxPos];
            box[boxPos] = released;
            boxPos = (boxPos + 1) % kLook;
            float gain = static_cast<float>(boxSum / kLook);
            if (gain > 0.99999f) gain = 1.0f;
            // In goes this frame, out comes the one kLook - 1 frames older.
            float* slot = delay + size_t(delayPos) * kCh;
            const float* oldest = delay + size_t((delayPos + 1) % kLook) * kCh;
            for (int c = 0; c < kCh; ++c) slot[c] = f[c];
            for (int c = 0; c < kCh; ++c) f[c] = std::clamp(oldest[c] * gain, -kCeiling, kCeiling);
            delayPos = (delayPos + 1) % kLook;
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
