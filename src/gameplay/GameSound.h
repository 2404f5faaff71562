#pragma once
// The few sound calls gameplay makes besides playing: channel pitch and the mixer's "Pitch".
#include "audio/AudioType.h"
#include "audio/FXSound.h"

namespace Orvane::GameSound {

void Play(FXSound sound, AudioType channel, float volume = 1.0f, bool loop = false);
// 1 when the channel does not exist (no sound manager yet).
float ChannelPitch(AudioType channel);
void ChannelPitch(AudioType channel, float pitch);
void MixerPitch(float value);
float MixerPitch();
void StopChannel(AudioType channel);
// The chant a player hears: is it playing, and how many seconds of it are left at its pitch.
bool IsPlaying(AudioType channel);
float RemainingSeconds(AudioType channel);

} // namespace Orvane::GameSound
