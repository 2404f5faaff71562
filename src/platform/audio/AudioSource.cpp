/*
 * Plays clips as a set of voices, resampled by pitch and added to a stereo float buffer. Play
 * starts the one main voice, which may loop, and PlayOneShot adds others beside it. Stopping only
 * marks voices as releasing; the next Render fades them out and drops them, while Advance moves
 * time on without sound. Both end a voice by clearing its clip and erase such voices after their
 * loop. Sources list themselves on construction, and the last to go notifies the audio system.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioFormat.h"
#include "platform/audio/AudioSystem.h"
#include "platform/time/Time.h"

namespace Orvane {

namespace {
std::vector<AudioSource*>& Sources() {
    static std::vector<AudioSource*> s;
    return s;
}
// Stops and restarts fade over 5 ms: long enough not to click, short enough to feel immediate.
constexpr int kReleaseFrames = 240;
constexpr int kCh = AudioFormat::kChannels;

// 4-point Hermite interpolation: cheap, and clearly cleaner than linear at the pitches we use.
inline float Hermite(float xm1, float x0, float x1, float x2, float t) {
    // The curve passes through the samples: t = 0 gives x0 and t = 1 gives x1, so at pitch 1 from
    // a whole position the clip comes out unchanged.
    float c1 = 0.5f * (x1 - xm1);
    float c2 = xm1 - 2.5f * x0 + 2.0f * x1 - 0.5f * x2;
    float c3 = 0.5f * (x2 - xm1) + 1.5f * (x0 - x1);
    return ((c3 * t + c2) * t + c1) * t + x0;
}
} // namespace

AudioSource::AudioSource() { Sources().push_back(this); }

AudioSource::~AudioSource() {
    auto& s = Sources();
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    if (s.empty()) AudioSystem::SourcesGone();
}

const std::vector<AudioSource*>& AudioSource::All() { return Sources(); }

void AudioSource::Volume(float v) { _volume = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

void AudioSource::Pitch(float p) {
    // An endless pitch (a zero-length stretch) becomes the fastest we play; NaN changes nothing.
    if (std::isnan(p)) return;
    // Zero is allowed and holds every voice where it is.
    _pitch = std::clamp(p, 0.0f, 4.0f);
}

void AudioSource::Awake() {
    if (_playOnAwake && _clip) Play();
}

// The old main voice is released rather than cut, so it fades under the new one. This happens even
// when there is no clip to start.
void AudioSource::Play() {
    for (auto& v : _voices)
        if (v.main) v.releasing = true, v.main = false;
    if (!_clip || _clip->Samples() == 0) return;
    Voice v;
    v.clip = _clip;
    v.main = true;
    if (_voices.capacity() < 2 * kMaxVoices) _voices.reserve(2 * kMaxVoices);
    _voices.push_back(std::move(v));
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
    if (!clip || clip->Samples() == 0) return;
    Voice v;
    v.clip = clip;
    v.scale = std::isfinite(volumeScale) ? std::max(0.0f, volumeScale) : 0.0f;
    // A crowd's footsteps must not pile up without bound (nor when no mixer runs to end them).
    // Over the limit, the one-shot nearest its end gives way: a jingle outlives the footsteps.
    int sounding = 0;
    // Releasing voices do not count, since they end at the next Render or Advance.
    for (auto& x : _voices) sounding += x.releasing ? 0 : 1;
    while (sounding >= kMaxVoices) {
        Voice* victim = nullptr;
        double least = 0;
        for (auto& x : _voices) {
            if (x.main || x.releasing) continue;
            // Measured in clip frames; all voices share one pitch, so the order is the same as in
            // time. A clip of 96000 frames at 90000 has 6000 left and goes before one of 48000 at
            // 40000, with 8000 left.
            double left = double(x.clip->Samples()) - x.position;
            if (!victim || left < least) victim = &x, least = left;
        }
        // Only one-shots may give way; if there are none, the new voice is added over the limit.
        if (!victim) break;
        victim->releasing = true;
        --sounding;
    }
    // A released voice that never sounded has nothing to fade, so it can go now. This keeps the
    // list bounded when nothing renders.
    _voices.erase(std::remove_if(_voices.begin(), _voices.end(), [](const Voice& x) { return x.releasing && !x.started; }),
                  _voices.end());
    if (_voices.capacity() < 2 * kMaxVoices) _voices.reserve(2 * kMaxVoices);
    _voices.push_back(std::move(v));
}

void AudioSource::Stop() {
    for (auto& v : _voices) {
        v.releasing = true;
        v.main = false;
    }
}

// False right after Stop, although the fade-out is still to be rendered.
bool AudioSource::IsPlaying() const {
    for (auto& v : _voices)
        if (!v.releasing) return true;
    return false;
}

// Position within the clip, not time spent playing: frame 72000 is 1.5 s at any pitch. One-shots
// are not considered.
float AudioSource::Time() const {
    for (auto& v : _voices)
        if (v.main && !v.releasing) return static_cast<float>(v.position / AudioFormat::kSampleRate);
    return 0;
}

// Sets `from` at once and holds it through the delay. A fade already running is replaced and its
// callback is never called.
void AudioSource::FadeVolume(float from, float to, float duration, float delay, std::function<void()> onComplete) {
    Volume(from);
    _fade = Fade{true, from, to, std::max(0.0f, duration), std::max(0.0f, delay), 0, std::move(onComplete)};
}

void AudioSource::Update() {
    if (!_fade.active) return;
    _fade.elapsed += Time::UnscaledDeltaTime();
    float t = _fade.elapsed - _fade.delay;
    if (t < 0) return;
    // A zero duration always ends here, so the division below never sees it.
    if (t >= _fade.duration) {
        Volume(_fade.to);
        // Take the callback out and clear the fade before calling it, so that a new fade started
        // by the callback is not wiped.
        auto cb = std::move(_fade.onComplete);
        _fade = {};
        if (cb) cb();
        return;
    }
    // Fading 1 to 0 over 2 s after a 0.5 s delay, at 1 s elapsed t is 0.5 and the volume 0.75.
    Volume(_fade.from + (_fade.to - _fade.from) * (t / _fade.duration));
}

void AudioSource::OnDisable() {
    // A hidden source falls silent at once, as if it were gone.
    _voices.clear();
}

void AudioSource::RenderVoice(Voice& v, float* out, int frames, bool& finished) {
    const AudioClip& clip = *v.clip;
    const int64_t n = clip.Samples();
    const int ch = clip.Channels();
    const bool loop = v.main && _loop;
    const double step = _pitch;
    float target = _mute ? 0.0f : _volume * v.scale;
    float g0 = v.started ? v.gain : target;  // a fresh voice starts at its level (clips begin at zero)
    v.started = true;
    // The fade is shortened to fit a small block, so a release always completes within this call.
    int release = v.releasing ? std::min(frames, kReleaseFrames) : 0;
    // The decoder is made at the first render, so a voice that is only advanced never needs one.
    if (clip.Streamed() && !v.stream) v.stream = std::make_unique<AudioClipStream>(clip);
    AudioClipStream* stream = v.stream.get();
    // The interpolation reads one frame before and two after the position. A loop wraps them, so
    // -1 in a clip of 1000 frames reads 999 (% keeps the sign, hence the correction); otherwise
    // frames outside the clip read as silence.
    auto at = [&](int64_t i, int c) -> float {
        if (loop) {
            i %= n;
            if (i < 0) i += n;
        } else if (i < 0 || i >= n) {
            return 0.0f;
        }
        return stream ? stream->At(i, c) : clip.At(i * ch + c);
    };
    double pos = v.position;
    int i = 0;
    for (; i < frames; ++i) {
        if (!loop && pos >= n) {
            finished = true;
            break;
        }
        float g;
        if (v.releasing) {
            if (i >= release) {
                finished = true;
                break;
            }
            g = g0 * (1.0f - float(i + 1) / release);
        } else {
            g = g0 + (target - g0) * (float(i + 1) / frames);
        }
        // Position 10.25 reads frames 9 to 12 with t = 0.25.
        int64_t ip = static_cast<int64_t>(std::floor(pos));
        float t = static_cast<float>(pos - ip);
        float l, r;
        if (ch == 1) {
            l = r = Hermite(at(ip - 1, 0), at(ip, 0), at(ip + 1, 0), at(ip + 2, 0), t);
        } else {
            l = Hermite(at(ip - 1, 0), at(ip, 0), at(ip + 1, 0), at(ip + 2, 0), t);
            r = Hermite(at(ip - 1, 1), at(ip, 1), at(ip + 1, 1), at(ip + 2, 1), t);
        }
        out[i * kCh] += l * g;
        out[i * kCh + 1] += r * g;
        pos += step;
        // Removes as many whole lengths as were passed and keeps the fraction, so even a clip
        // shorter than one step wraps correctly: 7.5 in 3 frames becomes 1.5.
        if (loop && pos >= n) pos -= n * std::floor(pos / n);
    }
    v.position = pos;
    if (!loop && pos >= n) finished = true;  // the last sample went out in this block
    // The next block's ramp starts from here.
    v.gain = v.releasing ? 0.0f : target;
    if (v.releasing) finished = true;  // the release fits in one block
}

// Moves the voices on as if `frames` had been played. Releasing voices are dropped, having no
// sound to fade, and the gain goes straight to its target so a later Render does not ramp from an
// old level.
void AudioSource::Advance(int64_t frames) {
    for (auto& v : _voices) {
        if (v.releasing) {
            v.clip = nullptr;
            continue;
        }
        const double n = double(v.clip->Samples());
        v.started = true;
        v.gain = _mute ? 0.0f : _volume * v.scale;
        v.position += _pitch * double(frames);
        if (v.main && _loop)
            v.position -= n * std::floor(v.position / n);
        else if (v.position >= n)
            v.clip = nullptr;
    }
    _voices.erase(std::remove_if(_voices.begin(), _voices.end(), [](const Voice& v) { return !v.clip; }),
                  _voices.end());
}

void AudioSource::Render(float* out, int frames) {
    if (_voices.empty()) return;
    for (auto& v : _voices) {
        bool finished = false;
        RenderVoice(v, out, frames, finished);
        if (finished) v.clip = nullptr;
    }
    _voices.erase(std::remove_if(_voices.begin(), _voices.end(), [](const Voice& v) { return !v.clip; }),
                  _voices.end());
}

} // namespace Orvane
