/*
 * Thin calls over the SoundManager for gameplay code. The channel and mixer functions look the
 * manager up anew each time and cope with its absence: setters do nothing, pitches read 1, and the
 * playing queries answer false or 0.
 */
#include "gameplay/GameSound.h"

#include "audio/SoundManager.h"

namespace Orvane::GameSound {

namespace {
constexpr const char* kPitchParameter = "Pitch";

AudioSource* Channel(AudioType channel) {
    SoundManager* sm = SoundManager::Instance();
    return sm ? sm->GetAudioSource(channel) : nullptr;
}
} // namespace

void Play(FXSound sound, AudioType channel, float volume, bool loop) {
    SoundManagerEntryExtension::Play(sound, channel, volume, loop);
}

float ChannelPitch(AudioType channel) {
    AudioSource* s = Channel(channel);
    return s ? s->Pitch() : 1.0f;
}

void ChannelPitch(AudioType channel, float pitch) {
    if (AudioSource* s = Channel(channel)) s->Pitch(pitch);
}

void MixerPitch(float value) {
    SoundManager* sm = SoundManager::Instance();
    if (sm && sm->Mixer()) sm->Mixer()->SetFloat(kPitchParameter, value);
}

float MixerPitch() {
    SoundManager* sm = SoundManager::Instance();
    float v = 1.0f;
    if (sm && sm->Mixer()) sm->Mixer()->GetFloat(kPitchParameter, v);
    return v;
}

void StopChannel(AudioType channel) {
    if (SoundManager* sm = SoundManager::Instance()) sm->StopSound(channel);
}

bool IsPlaying(AudioType channel) {
    AudioSource* s = Channel(channel);
    return s && s->IsPlaying();
}

float RemainingSeconds(AudioType channel) {
    AudioSource* s = Channel(channel);
    // Zero stands for nothing to wait for; the pitch test also keeps the division below from a
    // zero or negative divisor.
    if (!s || !s->IsPlaying() || !s->Clip() || s->Pitch() <= 0) return 0;
    // Clip time becomes heard time: a 10 second clip at second 4 with pitch 1.5 has 6 / 1.5 = 4
    // seconds left.
    return (s->Clip()->Length() - s->Time()) / s->Pitch();
}

} // namespace Orvane::GameSound
