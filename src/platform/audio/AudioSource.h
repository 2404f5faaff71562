#pragma once
// A sound emitter on a scene object. Two-dimensional: no panning or distance attenuation.
//
// Play() plays the source's clip from the start, replacing what Play() started before;
// PlayOneShot() adds a voice that overlaps everything else on the source. Volume, pitch and
// mute apply to every voice of the source. Pitch p plays p times faster and higher (resampling).
#include <functional>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"

namespace Orvane {

class AudioMixerGroup;

class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    const AudioClipPtr& Clip() const { return _clip; }
    void Clip(AudioClipPtr clip) { _clip = std::move(clip); }
    float Volume() const { return _volume; }
    void Volume(float v);
    // Kept in [0, 4]; 0 holds the voices where they are.
    float Pitch() const { return _pitch; }
    void Pitch(float p);
    bool Mute() const { return _mute; }
    void Mute(bool m) { _mute = m; }
    // Applies to the voice started by Play(), also while it plays.
    bool Loop() const { return _loop; }
    void Loop(bool l) { _loop = l; }
    bool PlayOnAwake() const { return _playOnAwake; }
    void PlayOnAwake(bool p) { _playOnAwake = p; }
    // Stored for scene data; the mixer plays every source in 2D.
    float SpatialBlend() const { return _spatialBlend; }
    void SpatialBlend(float b) { _spatialBlend = b; }
    // Where the source's output goes; null means straight to the output.
    const std::shared_ptr<AudioMixerGroup>& OutputAudioMixerGroup() const { return _output; }
    void OutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> g) { _output = std::move(g); }

    void Play();
    // At most kMaxVoices sound at once per source; beyond that the one-shot nearest its end fades out.
    void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);
    static constexpr int kMaxVoices = 32;
    // Stops every voice (with a few milliseconds of fade so nothing clicks).
    void Stop();
    // True while Play() or any PlayOneShot() voice is sounding.
    bool IsPlaying() const;
    // Position of the Play() voice in its clip, in seconds (0 when it is not playing).
    float Time() const;

    // Animates Volume from `from` to `to` over `duration` seconds of unscaled time after `delay`
    // seconds, then calls `onComplete`. A new fade replaces a running one (whose callback is dropped).
    void FadeVolume(float from, float to, float duration, float delay, std::function<void()> onComplete);
    bool IsFading() const { return _fade.active; }
    void StopFade() { _fade = {}; }

    void Awake() override;
    void Update() override;
    void OnDisable() override;

    // Mixing: adds this source's voices for `frames` frames into `out` (stereo interleaved).
    void Render(float* out, int frames);
    // Moves the voices on by `frames` without rendering them (headless: clips still end on time).
    void Advance(int64_t frames);
    // Every source alive, for the audio system.
    static const std::vector<AudioSource*>& All();

private:
    struct Voice {
        AudioClipPtr clip;
        double position = 0;   // frames into the clip
        float scale = 1;       // one-shot volume scale
        float gain = 0;        // gain applied at the end of the last block (for ramps)
        bool main = false;     // started by Play()
        bool releasing = false;
        bool started = false;
        std::unique_ptr<AudioClipStream> stream;  // a streamed clip's decoder, made on the first block
    };
    struct Fade {
        bool active = false;
        float from = 0, to = 0, duration = 0, delay = 0, elapsed = 0;
        std::function<void()> onComplete;
    };
    void RenderVoice(Voice& v, float* out, int frames, bool& finished);

    AudioClipPtr _clip;
    float _volume = 1;
    float _pitch = 1;
    bool _mute = false;
    bool _loop = false;
    bool _playOnAwake = false;
    float _spatialBlend = 0;
    std::shared_ptr<AudioMixerGroup> _output;
    std::vector<Voice> _voices;
    Fade _fade;
};

} // namespace Orvane
