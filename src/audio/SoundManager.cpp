/*
 * Plays the game's sounds through four channels and keeps their clips in one cache.
 * LoadDefaultSound queues the default clips on a worker, and TakeDecoded moves finished ones into
 * the cache when a clip is asked for, waiting no further than that clip. The worker touches
 * neither the cache nor the channels. Initialize has to come before Play, since a sound without a
 * channel is dropped, while clips can be loaded without it.
 */
#include "audio/SoundManager.h"

#include "audio/GameAudio.h"
#include "audio/SoundOptions.h"
#include "audio/SoundResources.h"
#include "core/GameContext.h"
#include "core/GameManager.h"
#include "data/ResourceLoad.h"
#include "platform/engine/Engine.h"
#include "platform/tasks/Worker.h"

#include <condition_variable>
#include <mutex>

namespace Orvane {

namespace {
constexpr const char* kMixerPath = "Sound/Ingame_Audio_Mixer";
constexpr const char* kMixerGroup = "Master";

// Decoding every default clip takes a quarter of a second: done beside the first frames.
Worker& DecodeWorker() {
    static Worker w;
    return w;
}
} // namespace

// The default clips, decoded one after another on the worker; each is there for the taking as soon
// as it is done, so a first sound waits for the clips up to its own, not for all of them.
struct SoundManager::Decoded {
    std::vector<std::pair<FXSound, std::string>> wanted;  // in decoding order; fixed before the worker starts
    std::mutex mutex;
    std::condition_variable progressed;
    std::vector<AudioClipPtr> clips;  // of wanted[0 .. clips.size()), null where a clip would not load
};

const std::map<FXSound, std::string>& SoundManager::FXSoundPath() {
    static const std::map<FXSound, std::string> paths = {
        {FXSound::Btn_Click, "Sound/EffectSound/BT_default_down"},
        {FXSound::Spell_Voice, "Sound/EffectSound/EF_Sound_Spell"},
        {FXSound::Main_BGM, "Sound/EffectSound/Main_BGM"},
        {FXSound::Rotate_Head_Return, "Sound/EffectSound/EF_Sound_Rotate_Head_Return"},
        {FXSound::Roate_Head_End, "Sound/EffectSound/EF_Sound_Roate_Head_End"},
        {FXSound::Sound_PlayDie_1, "Sound/EffectSound/EF_Sound_PlayDie_1"},
        {FXSound::Sound_PlayDie_2, "Sound/EffectSound/EF_Sound_PlayDie_2"},
        {FXSound::Sound_PlayDie_3, "Sound/EffectSound/EF_Sound_PlayDie_3"},
        {FXSound::Sound_PlayDie_4, "Sound/EffectSound/EF_Sound_PlayDie_4"},
        {FXSound::Sound_PlayDie_5, "Sound/EffectSound/EF_Sound_PlayDie_5"},
        {FXSound::Sound_GunFire, "Sound/EffectSound/EF_Sound_GunFire"},
        {FXSound::FootStep, "Sound/EffectSound/EF_Sound_FootStep"},
        {FXSound::GameClear, "Sound/EffectSound/EF_Sound_Clear"},
        {FXSound::GameWin, "Sound/EffectSound/EF_Sound_LastClear"},
        {FXSound::GameOver, "Sound/EffectSound/EF_Sound_GameOver"},
        {FXSound::GoodsCount, "Sound/EffectSound/EF_Sound_GetGoodsCount"},
        {FXSound::GoldChange, "Sound/EffectSound/EF_Sound_GoldCharge"},
        {FXSound::FootStep_Npc, "Sound/EffectSound/EF_Sound_FootStep_NPC"},
        {FXSound::GiftBox_Open, "Sound/EffectSound/EF_Sound_GiftBoxOpen"},
        {FXSound::Get_Skin, "Sound/EffectSound/EF_Sound_MissionClear"},
        {FXSound::Owl_Warn, "Sound/EffectSound/EF_Sound_Owl_Warn"},
        {FXSound::Count_Tick, "Sound/EffectSound/EF_Sound_Count_Tick"},
        {FXSound::Count_Tick_Last, "Sound/EffectSound/EF_Sound_Count_Tick_Last"},
        {FXSound::Count_Beep, "Sound/EffectSound/EF_Sound_Count_Beep"},
        {FXSound::Count_Go, "Sound/EffectSound/EF_Sound_Count_Go"},
        {FXSound::Goal_Safe, "Sound/EffectSound/EF_Sound_Goal_Safe"},
    };
    return paths;
}

// Goes through the current game context, so one must exist; the manager itself is made on the
// first call.
SoundManager* SoundManager::Instance() { return &GameContext::Current().Sound().Manager(); }

// The channels' object may already be gone or on its way out, in which case it is left alone.
void SoundManager::OnDestroy() {
    // The channels live on "GlobalAudio", which is not under this object.
    if (GameObject* g = _globalAudioRef.Get(); g && !g->IsDestroyPending()) Destroy(g);
}

void SoundManager::Initialize() {
    if (_isInit) return;
    // The channels hang under the application core, which survives every scene; without one
    // (tools, tests) they get a surviving root of their own.
    GameManager* core = GameManager::Existing();
    _globalAudioObj = GameObject::Create("GlobalAudio", core ? core->GetTransform() : nullptr);
    if (!core) DontDestroyOnLoad(_globalAudioObj);
    _globalAudioRef = _globalAudioObj;
    _globalAudioTransform = _globalAudioObj->GetTransform();
    // Pointers to the members, so that the loop below fills all four with sources set up alike.
    Ref<AudioSource>* channels[] = {&_EffectSoundAudioSource, &_EffectSoundLoopAudioSource,
                                    &_EffectSoundPitchAudioSource, &_BGMSoundAudioSource};
    for (Ref<AudioSource>* ch : channels) {
        AudioSource* s = _globalAudioObj->AddComponent<AudioSource>();
        s->SpatialBlend(0);
        s->PlayOnAwake(false);
        *ch = s;
    }
    // Repeated in each function that loads, so that none of them depends on another having run
    // first.
    SoundResources::RegisterTypes();
    _mixer = ResourceLoad::Load<AudioMixer>(kMixerPath);
    // The mixer is optional: without it, or without the group, the music and pitch channels keep
    // their default output. The two other effect channels are not routed through it in either
    // case.
    if (_mixer) {
        _mixerGroup = _mixer->FindMatchingGroups(kMixerGroup);
        if (!_mixerGroup.empty() && _mixerGroup[0]) {
            _BGMSoundAudioSource->OutputAudioMixerGroup(_mixerGroup[0]);
            _EffectSoundPitchAudioSource->OutputAudioMixerGroup(_mixerGroup[0]);
        }
    }
    _isInit = true;
}

void SoundManager::LoadDefaultSound() {
    if (_defaultSoundLoadComplete) return;
    SoundResources::RegisterTypes();
    auto decoded = std::make_shared<Decoded>();
    // The music first: the ready screen starts it, before any effect is heard.
    std::vector<FXSound> order{FXSound::Main_BGM};
    // Runs from 1 to 26, leaving out None and Max, so the order becomes 3, 1, 2, 4 and on to 26. A
    // new sound must stand before Max to be decoded ahead.
    for (int i = 1; i < static_cast<int>(FXSound::Max); ++i)
        if (static_cast<FXSound>(i) != FXSound::Main_BGM) order.push_back(static_cast<FXSound>(i));
    for (FXSound s : order) {
        auto it = FXSoundPath().find(s);
        // Sounds without a path or already in the cache are left out, so positions in wanted do
        // not follow the enum's numbers.
        if (it != FXSoundPath().end() && !_clips.count(s)) decoded->wanted.emplace_back(s, it->second);
    }
    // The job shares ownership of the list, so the list outlives a manager destroyed while
    // decoding still runs.
    DecodeWorker().Post([decoded] {
        for (const auto& entry : decoded->wanted) {
            // Decoded before the lock is taken, so a caller checking progress is not held up for a
            // whole clip. A failed clip is added as null too: positions must match wanted, and a
            // caller waiting for that clip must wake.
            AudioClipPtr clip = ResourceLoad::Load<AudioClip>(entry.second);
            std::lock_guard<std::mutex> lock(decoded->mutex);
            decoded->clips.push_back(std::move(clip));
            decoded->progressed.notify_all();
        }
    });
    _decoded = decoded;
    // Means that the work is queued, not that the clips are decoded.
    _defaultSoundLoadComplete = true;
}

// With a sound, waits until that one is decoded; without one, waits for the whole list.
void SoundManager::TakeDecoded(std::optional<FXSound> upTo) {
    if (!_decoded) return;
    Decoded& d = *_decoded;
    size_t need = d.wanted.size();
    if (upTo) {
        // Turns the sound's position into a count. If nothing was cached beforehand, Spell_Voice
        // is at index 2, after Main_BGM and Btn_Click, so three clips must be done.
        need = 0;
        while (need < d.wanted.size() && d.wanted[need].first != *upTo) ++need;
        need = need < d.wanted.size() ? need + 1 : 0;  // not one of them: take what is done, wait for none
    }
    size_t done = 0;
    {
        std::unique_lock<std::mutex> lock(d.mutex);
        d.progressed.wait(lock, [&] { return d.clips.size() >= need; });
        done = d.clips.size();
    }
    for (size_t i = _taken; i < done; ++i)
        if (d.clips[i]) _clips.emplace(d.wanted[i].first, std::move(d.clips[i]));
    _taken = done;
    // With everything taken the list is dropped, and later calls return at the first check.
    if (done == d.wanted.size()) {
        _decoded.reset();
        _taken = 0;
    }
}

AudioClipPtr SoundManager::LoadFxSound(FXSound sound) {
    TakeDecoded(sound);
    // Null here means already cached, not missing. Callers that want the clip either way use
    // GetAudioClip.
    if (_clips.count(sound)) return nullptr;
    auto it = FXSoundPath().find(sound);
    if (it == FXSoundPath().end()) return nullptr;
    SoundResources::RegisterTypes();
    AudioClipPtr clip = ResourceLoad::Load<AudioClip>(it->second);
    if (clip) _clips[sound] = clip;
    return clip;
}

void SoundManager::UnLoadFxSound(FXSound sound) {
    // Waits for the whole list first; otherwise a clip still being decoded would come back into
    // the cache after the erase.
    TakeDecoded();
    _clips.erase(sound);
}

void SoundManager::ClaerAudioClip() {
    // Waits for the same reason as UnLoadFxSound. The defaults are not queued again afterwards;
    // each clip is loaded when next asked for.
    TakeDecoded();
    _clips.clear();
}

AudioClipPtr SoundManager::GetAudioClip(FXSound sound) {
    TakeDecoded(sound);
    auto it = _clips.find(sound);
    if (it != _clips.end()) return it->second;
    // Reached when the clip was unloaded, was never queued or failed on the worker. It loads on
    // the calling thread, and since a failure is not cached, the next request tries again.
    return LoadFxSound(sound);
}

// Null for None and for a channel not yet made, so callers check the result.
AudioSource* SoundManager::GetAudioSource(AudioType type) const {
    switch (type) {
    case AudioType::Effect: return _EffectSoundAudioSource.Get();
    case AudioType::EffectLoop: return _EffectSoundLoopAudioSource.Get();
    case AudioType::EffectPitch: return _EffectSoundPitchAudioSource.Get();
    case AudioType::BGM: return _BGMSoundAudioSource.Get();
    default: return nullptr;
    }
}

void SoundManager::Play(FXSound entry, AudioType type, float volume, bool loop) {
    if (IsInvalidSound(entry)) return;
    AudioClipPtr clip = GetAudioClip(entry);
    if (!clip) return;
    AudioSource* source = GetAudioSource(type);
    if (!source) return;
    float option = type == AudioType::BGM ? SoundOptions::BGMVolume() : SoundOptions::EffectVolume();
    // The caller's volume is scaled by the player's option: 0.8 with an option of 0.5 plays at
    // 0.4.
    float effective = volume * option;
    // A silent sound is not started at all, so raising the volume later does not bring it up; a
    // loop has to be played again.
    if (effective <= 0) return;
    if (!loop) {
        // One-shots leave the channel's own clip and loop flag alone, whereas a looping sound
        // replaces them.
        source->PlayOneShot(clip, effective);
        return;
    }
    source->Volume(effective);
    source->Loop(true);
    source->Clip(clip);
    source->Play();
}

void SoundManager::StopSound() {
    for (AudioType t : {AudioType::Effect, AudioType::EffectLoop, AudioType::EffectPitch, AudioType::BGM})
        StopSound(t);
}

void SoundManager::StopSound(AudioSource* source) {
    if (source) source->Stop();
}

void SoundManager::StopSound(AudioType type) { StopSound(GetAudioSource(type)); }

void SoundManager::MuteSound(bool mute) {
    for (AudioType t : {AudioType::Effect, AudioType::EffectLoop, AudioType::EffectPitch, AudioType::BGM})
        MuteSound(GetAudioSource(t), mute);
}

void SoundManager::MuteSound(AudioSource* source, bool mute) {
    if (source) source->Mute(mute);
}

void SoundManager::SetBGMVolume(float volume) {
    if (AudioSource* s = GetAudioSource(AudioType::BGM)) s->Volume(volume);
}

void SoundManager::SetEFSoundVolume(float volume) {
    if (AudioSource* s = GetAudioSource(AudioType::Effect)) s->Volume(volume);
    if (AudioSource* s = GetAudioSource(AudioType::EffectLoop)) s->Volume(volume);
}

void SoundManager::FadeSound(AudioType type, bool bFadeIn, float duration, float delay,
                             std::function<void()> doneCallback) {
    AudioSource* source = GetAudioSource(type);
    if (!source) return;
    float a = type == AudioType::BGM ? SoundOptions::BGMVolume() : SoundOptions::EffectVolume();
    // With no channel or a zero option, no fade starts and doneCallback is not called.
    if (a <= 0) return;
    // Fades run between 0 and the option volume, not from the channel's present level: at 0.6,
    // fading in goes from 0 to 0.6 and fading out from 0.6 to 0.
    if (bFadeIn)
        source->FadeVolume(0, a, duration, delay, std::move(doneCallback));
    else
        source->FadeVolume(a, 0, duration, delay, std::move(doneCallback));
}

// Returns a channel to neutral, so that the next sound inherits no loop, mute or volume from the
// last.
void SoundManager::ClearAudioSource(AudioSource* source) {
    if (!source) return;
    if (source->IsPlaying()) source->Stop();
    source->Loop(false);
    source->Mute(false);
    source->Volume(1);
    source->Clip(nullptr);
}

void SoundManager::StopSoundForAD() {
    // Short effects are cut off for good. Music and the looping effect are only muted, so
    // RestoreSoundForAD can bring them back without starting them again.
    for (AudioType t : {AudioType::Effect, AudioType::EffectPitch})
        if (AudioSource* s = GetAudioSource(t); s && s->IsPlaying()) s->Stop();
    for (AudioType t : {AudioType::BGM, AudioType::EffectLoop})
        if (AudioSource* s = GetAudioSource(t); s && !s->Mute()) s->Mute(true);
}

void SoundManager::RestoreSoundForAD() {
    for (AudioType t : {AudioType::BGM, AudioType::EffectLoop})
        if (AudioSource* s = GetAudioSource(t); s && s->Mute()) s->Mute(false);
}

void SoundManagerEntryExtension::Play(FXSound e, AudioType type, float volume, bool loop) {
    // Checked before Instance, so None does not cause a manager to be made.
    if (e == FXSound::None) return;
    SoundManager::Instance()->Play(e, type, volume, loop);
}

AudioClipPtr SoundManagerEntryExtension::GetAudioClip(FXSound e) {
    if (e == FXSound::None) return nullptr;
    return SoundManager::Instance()->GetAudioClip(e);
}

} // namespace Orvane
