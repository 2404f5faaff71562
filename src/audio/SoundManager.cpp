#include "audio/SoundManager.h"

#include "audio/GameAudio.h"
#include "audio/SoundOptions.h"
#include "audio/SoundResources.h"
#include "core/GameContext.h"
#include "core/GameManager.h"
#include "data/ResourceLoad.h"
#include "platform/engine/Engine.h"
#include "platform/tasks/Worker.h"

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

struct SoundManager::Decoded {
    std::vector<std::pair<FXSound, AudioClipPtr>> clips;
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

SoundManager* SoundManager::Instance() { return &GameContext::Current().Sound().Manager(); }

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
    Ref<AudioSource>* channels[] = {&_EffectSoundAudioSource, &_EffectSoundLoopAudioSource,
                                    &_EffectSoundPitchAudioSource, &_BGMSoundAudioSource};
    for (Ref<AudioSource>* ch : channels) {
        AudioSource* s = _globalAudioObj->AddComponent<AudioSource>();
        s->SpatialBlend(0);
        s->PlayOnAwake(false);
        *ch = s;
    }
    SoundResources::RegisterTypes();
    _mixer = ResourceLoad::Load<AudioMixer>(kMixerPath);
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
    std::vector<std::pair<FXSound, std::string>> wanted;
    for (int i = 1; i < static_cast<int>(FXSound::Max); ++i) {
        auto sound = static_cast<FXSound>(i);
        auto it = FXSoundPath().find(sound);
        if (it != FXSoundPath().end() && !_clips.count(sound)) wanted.emplace_back(sound, it->second);
    }
    DecodeWorker().Post([decoded, wanted] {
        for (const auto& [sound, path] : wanted)
            if (AudioClipPtr clip = ResourceLoad::Load<AudioClip>(path)) decoded->clips.emplace_back(sound, clip);
    });
    _decoded = decoded;
    _defaultSoundLoadComplete = true;
}

void SoundManager::TakeDecoded() {
    if (!_decoded) return;
    DecodeWorker().Drain();
    for (auto& [sound, clip] : _decoded->clips) _clips.emplace(sound, std::move(clip));
    _decoded.reset();
}

AudioClipPtr SoundManager::LoadFxSound(FXSound sound) {
    TakeDecoded();
    if (_clips.count(sound)) return nullptr;
    auto it = FXSoundPath().find(sound);
    if (it == FXSoundPath().end()) return nullptr;
    SoundResources::RegisterTypes();
    AudioClipPtr clip = ResourceLoad::Load<AudioClip>(it->second);
    if (clip) _clips[sound] = clip;
    return clip;
}

void SoundManager::UnLoadFxSound(FXSound sound) {
    TakeDecoded();
    _clips.erase(sound);
}

void SoundManager::ClaerAudioClip() {
    TakeDecoded();
    _clips.clear();
}

AudioClipPtr SoundManager::GetAudioClip(FXSound sound) {
    TakeDecoded();
    auto it = _clips.find(sound);
    if (it != _clips.end()) return it->second;
    return LoadFxSound(sound);
}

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
    float effective = volume * option;
    if (effective <= 0) return;
    if (!loop) {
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
    if (a <= 0) return;
    if (bFadeIn)
        source->FadeVolume(0, a, duration, delay, std::move(doneCallback));
    else
        source->FadeVolume(a, 0, duration, delay, std::move(doneCallback));
}

void SoundManager::ClearAudioSource(AudioSource* source) {
    if (!source) return;
    if (source->IsPlaying()) source->Stop();
    source->Loop(false);
    source->Mute(false);
    source->Volume(1);
    source->Clip(nullptr);
}

void SoundManager::StopSoundForAD() {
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
    if (e == FXSound::None) return;
    SoundManager::Instance()->Play(e, type, volume, loop);
}

AudioClipPtr SoundManagerEntryExtension::GetAudioClip(FXSound e) {
    if (e == FXSound::None) return nullptr;
    return SoundManager::Instance()->GetAudioClip(e);
}

} // namespace Orvane
