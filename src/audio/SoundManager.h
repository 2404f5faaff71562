#pragma once
// Plays every sound of the game on four fixed channels (see AudioType). Clips are loaded once and
// kept; volumes follow the player's options; BGM and EffectPitch play through the mixer group
// "Master", whose exposed "Pitch" lets callers change speed without changing tone:
// source pitch p plus "Pitch" 1/p plays p times faster at the same tone.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio/AudioType.h"
#include "audio/FXSound.h"
#include "core/CommonBehaviour.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"

namespace Orvane {

class SoundManager : public DontDestroyOnLoadObject<SoundManager> {
public:
    // The sound manager of this run's game context; made on an object "SoundManager" when there is none yet.
    static SoundManager* Instance();
    // The live one, if any (does not make one).
    static SoundManager* Existing() { return DontDestroyOnLoadObject<SoundManager>::Instance(); }
    static const std::map<FXSound, std::string>& FXSoundPath();

    AudioSource* EffectSound() const { return _EffectSoundAudioSource.Get(); }
    AudioSource* EffectSoundLoop() const { return _EffectSoundLoopAudioSource.Get(); }
    AudioSource* BGMSound() const { return _BGMSoundAudioSource.Get(); }
    bool IsInitialize() const { return _isInit; }
    bool DefaultSoundLoadComplete() const { return _defaultSoundLoadComplete; }
    // The mixer the routed channels play through (null when its asset is missing).
    const std::shared_ptr<AudioMixer>& Mixer() const { return _mixer; }

    void Initialize();
    void LoadDefaultSound();
    AudioClipPtr LoadFxSound(FXSound sound);
    void UnLoadFxSound(FXSound sound);
    void ClaerAudioClip();
    AudioClipPtr GetAudioClip(FXSound sound);
    static bool IsInvalidSound(FXSound sound) { return sound == FXSound::None; }
    AudioSource* GetAudioSource(AudioType type) const;

    void Play(FXSound entry, AudioType type, float volume, bool loop);
    void StopSound();
    void StopSound(AudioSource* source);
    void StopSound(AudioType type);
    void MuteSound(bool mute);
    void MuteSound(AudioSource* source, bool mute);
    void SetBGMVolume(float volume);
    void SetEFSoundVolume(float volume);
    void FadeSound(AudioType type, bool bFadeIn, float duration, float delay, std::function<void()> doneCallback);
    void ClearAudioSource(AudioSource* source);
    // Around a full-screen ad: one-shots stop, music and the loop fall silent but keep their place.
    void StopSoundForAD();
    void RestoreSoundForAD();

    void OnDestroy() override;

private:
    struct Decoded;
    // Clips decoded off the frame loop join _clips: those done so far, after waiting for the ones up to
    // `upTo` in decoding order (all of them when none is named).
    void TakeDecoded(std::optional<FXSound> upTo = std::nullopt);

    GameObject* _globalAudioObj = nullptr;
    Ref<Transform> _globalAudioTransform;
    std::map<FXSound, AudioClipPtr> _clips;
    std::shared_ptr<Decoded> _decoded;
    size_t _taken = 0;  // of _decoded's clips
    Ref<AudioSource> _EffectSoundAudioSource;
    Ref<AudioSource> _EffectSoundLoopAudioSource;
    Ref<AudioSource> _EffectSoundPitchAudioSource;
    Ref<AudioSource> _BGMSoundAudioSource;
    std::shared_ptr<AudioMixer> _mixer;
    std::vector<std::shared_ptr<AudioMixerGroup>> _mixerGroup;
    bool _isInit = false;
    bool _defaultSoundLoadComplete = false;
    Ref<GameObject> _globalAudioRef;
};

// The short call used everywhere: play this sound on that channel.
struct SoundManagerEntryExtension {
    static void Play(FXSound e, AudioType type, float volume, bool loop);
    static AudioClipPtr GetAudioClip(FXSound e);
};

} // namespace Orvane
