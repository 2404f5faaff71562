/*
 * Checks the sound manager by what reaches the speakers as well as by its state. The main fixture
 * renders through a file-backed audio system: a test starts sounds, steps the game, closes the
 * file and measures the samples read back, allowing for the look-ahead of the master bus and, on
 * the pitched channels, the delay of the mixer group. Volumes, mutes, fades, clip caching and
 * missing resources are mostly checked on the channels themselves. A second, smaller fixture
 * leaves creating the manager to the test, for cases where the order of startup matters.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "audio/AudioAnalysis.h"
#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/resources/PackagedResources.h"
#include "platform/time/Time.h"
#include "save/OptionDataManager.h"
#include "core/GameContext.h"
#include "support/EngineFixture.h"
#include "support/RunServices.h"
#include "support/TestLanguage.h"

namespace Orvane::Testing {
namespace {

constexpr int kRate = AudioFormat::kSampleRate;

// The sound manager on the file backend: what it plays ends up in a WAV we read back.
class SoundManagerTest : public EngineTest {
protected:
    // Runs once the members below exist; the language is declared ahead of the context and so
    // outlives it.
    SoundManagerTest() { context.Language(language); }
    // The options' default language comes from the game context's language.
    Testing::TestLanguage language;
    // Must stay ahead of the services, which are built on it and are destroyed first.
    GameContext context;
    Testing::RunServices services{context};
    void SetUp() override {
        EngineTest::SetUp();
        _wav = DataDir() + "/mix.wav";
        // The audio system is in place before the manager initializes, so whatever its channels
        // play goes to this file.
        _audio = AudioSystem::Create(AudioBackendKind::File, _wav);
        _sm = SoundManager::Instance();
        _sm->Initialize();
        _sm->LoadDefaultSound();
    }
    void TearDown() override {
        // The output is dropped while the engine is still up. The time scale is put back because
        // the fade test sets it to 0.
        _audio.reset();
        Time::TimeScale(1);
        EngineTest::TearDown();
    }
    // Runs the game for `seconds`, finishes the file and returns it (stereo, interleaved).
    std::vector<float> RenderSeconds(double seconds) {
        StepSeconds(seconds);
        // The file is read only after Close has finished it, so a test renders once per audio
        // system; a second rendering needs a new system, as in the gunfire test. An unreadable
        // file comes back as an empty vector.
        _audio->Close();
        auto clip = AudioClip::LoadFile(_wav);
        return clip ? clip->Buffer() : std::vector<float>{};
    }
    // Delay of the mixer group that the pitched effects and the music pass through. It needs a
    // loaded mixer with a Master group.
    double PitchLatency() const { return _sm->Mixer()->FindMatchingGroups("Master")[0]->LatencySeconds(); }

    std::string _wav;
    std::unique_ptr<AudioSystem> _audio;
    // Not owned; the test only borrows the instance.
    SoundManager* _sm = nullptr;
};

// Renders the same shot twice, with the effects option at 0 and at 1, each into a file of its own.
// The first must be digital silence, the second must equal the clip.
TEST_F(SoundManagerTest, GunFireIsSilentWithEffectsOffAndTheClipItselfWithEffectsOn) {
    auto clip = _sm->GetAudioClip(FXSound::Sound_GunFire);
    ASSERT_TRUE(clip);
    for (float option : {0.0f, 1.0f}) {
        SCOPED_TRACE(option);
        // Set before Play, because a one-shot played while the option is 0 must not be heard at
        // all.
        OptionDataManager::Instance()->EffectVloume(option);
        _wav = DataDir() + "/gun" + std::to_string(int(option)) + ".wav";
        _audio = AudioSystem::Create(AudioBackendKind::File, _wav);
        SoundManagerEntryExtension::Play(FXSound::Sound_GunFire, AudioType::Effect, 1, false);
        // The extra 0.1 s leaves room for the look-ahead and for some silence after the clip,
        // which the last check reads.
        auto out = RenderSeconds(clip->Length() + 0.1);
        if (option == 0) {
            EXPECT_EQ(Peak(out), 0.0);
            continue;
        }
        // Volume 1, one voice below the limiter's knee: the mix is the clip sample for sample.
        auto want = MonoOf(clip->Buffer(), clip->Channels());
        // The master bus' look-ahead delays the mix.
        const int64_t late = AudioSystem::kLookAheadFrames;
        auto got = MonoOf(out, 2, late, late + int64_t(want.size()));
        // MonoOf cuts a range that runs past the file, so a short rendering has to stop here,
        // before the loop indexes `got` by the clip's length.
        ASSERT_EQ(got.size(), want.size());
        double maxErr = 0;
        for (size_t i = 0; i < want.size(); ++i) maxErr = std::max(maxErr, double(std::fabs(got[i] - want[i])));
        EXPECT_LT(maxErr, 1e-4);
        // From the first frame after the delayed clip on, nothing may ring on.
        EXPECT_EQ(Peak(MonoOf(out, 2, late + int64_t(want.size()))), 0.0);
    }
}

// Speeding up the source raises the tone by the same factor, and the mixer's pitch brings it back
// down. The span proves the first half and the dominant frequency the second.
TEST_F(SoundManagerTest, ChantStretchedToPatternLengthLasts1_5sAndKeepsItsTone) {
    auto chant = _sm->GetAudioClip(FXSound::Spell_Voice);
    ASSERT_TRUE(chant);
    EXPECT_FLOAT_EQ(chant->Length(), 3.6f);
    // What the tagger does for a pattern of 1.5 s: pitch 3.6 / 1.5 and the mixer at its inverse.
    const float p = 3.6f / 1.5f;
    AudioSource* ch = _sm->GetAudioSource(AudioType::EffectPitch);
    ch->Pitch(p);
    ASSERT_TRUE(ch->OutputAudioMixerGroup());
    // 1 / 2.4 is about 0.417; multiplied by the source's 2.4 it leaves the tone where it was.
    ASSERT_TRUE(ch->OutputAudioMixerGroup()->Mixer()->SetFloat("Pitch", 1 / p));
    SoundManagerEntryExtension::Play(FXSound::Spell_Voice, AudioType::EffectPitch, 1, false);
    auto out = MonoOf(RenderSeconds(2.0), 2);
    Span span = AudibleSpan(out);
    // The clip's sounding part (3.6 s less its lead-in and fade), played 2.4 times faster.
    const Span clip = AudibleSpan(MonoOf(chant->Buffer(), 2));
    // Guards the reference itself: a clip with a long silent part would make the length comparison
    // below say little.
    EXPECT_GT(clip.Length(), 3.5);
    // The tolerance is 1% of the 1.5 s pattern, or 15 ms, which is three windows of AudibleSpan.
    EXPECT_NEAR(span.Length(), clip.Length() / p, 1.5 * 0.01);
    // It starts with the closure of a "k": the clip's own lead-in, sped up, after the group's delay.
    EXPECT_NEAR(span.start, PitchLatency() + clip.start / p, 0.01);
    double want = DominantFrequency(MonoOf(chant->Buffer(), 2)), got = DominantFrequency(out);
    // Without the mixer's correction the tone would be 2.4 times as high, far outside 2%.
    EXPECT_NEAR(got, want, want * 0.02);
    // Stores the measured values in the test report, so they can be read there even when the test
    // passes.
    RecordProperty("span_s", std::to_string(span.Length()));
    RecordProperty("dominant_hz", std::to_string(got) + " (clip " + std::to_string(want) + ")");
}

TEST_F(SoundManagerTest, MusicInTheLastTenSecondsPlays1_8TimesFasterAtTheSameTone) {
    auto music = _sm->GetAudioClip(FXSound::Main_BGM);
    ASSERT_TRUE(music);
    EXPECT_GE(music->Length(), 30.0f);
    _sm->BGMSound()->Pitch(1.8f);
    // The inverse of 1.8, so speed and tone correction multiply to 1.
    ASSERT_TRUE(_sm->Mixer()->SetFloat("Pitch", 0.5555556f));
    // Played once through (not looping) so its end shows how fast it ran.
    SoundManagerEntryExtension::Play(FXSound::Main_BGM, AudioType::BGM, 1, false);
    // The half second beyond the expected end is what exposes music that runs too slowly. A 30 s
    // clip should end after 16.7 s; at normal speed it would still sound at 17.2 s, well past the
    // 1% allowed.
    auto out = MonoOf(RenderSeconds(music->Length() / 1.8 + 0.5), 2);
    // A threshold of 50 dB, lower than the default 40, counts more of a quiet beginning and ending
    // as music.
    Span span = AudibleSpan(out, 50);
    EXPECT_NEAR(span.Length(), music->Length() / 1.8, music->Length() / 1.8 * 0.01);
    auto ref = MonoOf(music->Buffer(), 2);
    double t = Transposition(ref, out);
    // On the logarithmic axis 2% is about 5 of the 192 steps in an octave.
    EXPECT_NEAR(t, 1.0, 0.02);
    RecordProperty("span_s", std::to_string(span.Length()));
    RecordProperty("transposition", std::to_string(t));
}

TEST_F(SoundManagerTest, MusicSpedUpWithoutThePitchParameterGoesUpInTone) {
    // The counter-check of the test above: the measurement does see a transposition.
    auto music = _sm->GetAudioClip(FXSound::Main_BGM);
    // Only the source is sped up; the mixer's Pitch is left as it was loaded, so nothing brings
    // the tone back.
    _sm->BGMSound()->Pitch(1.8f);
    SoundManagerEntryExtension::Play(FXSound::Main_BGM, AudioType::BGM, 1, false);
    auto out = MonoOf(RenderSeconds(music->Length() / 1.8 + 0.5), 2);
    double t = Transposition(MonoOf(music->Buffer(), 2), out);
    EXPECT_GT(std::fabs(t - 1.0), 0.05);
    // Harmonic spectra look much alike an octave apart, so 0.9 is the same finding as 1.8.
    EXPECT_NEAR(t < 1.3 ? 2 * t : t, 1.8, 1.8 * 0.02);
}

TEST_F(SoundManagerTest, FadeWithTheTargetOptionAtZeroDoesNothingAndNeverCallsBack) {
    struct Case {
        AudioType type;
        // True turns the effects option to 0 and leaves music at 1, false the other way round, so
        // each channel is tested against the option that governs it.
        bool effectOff;
    };
    for (Case c : {Case{AudioType::Effect, true}, Case{AudioType::EffectLoop, true},
                   Case{AudioType::EffectPitch, true}, Case{AudioType::BGM, false}}) {
        SCOPED_TRACE(int(c.type));
        OptionDataManager::Instance()->EffectVloume(c.effectOff ? 0.0f : 1.0f);
        OptionDataManager::Instance()->BGMVloume(c.effectOff ? 1.0f : 0.0f);
        AudioSource* s = _sm->GetAudioSource(c.type);
        // A level that is neither end of a fade, so even a fade that ran to completion would show
        // as a change.
        s->Volume(0.7f);
        int calls = 0;
        _sm->FadeSound(c.type, true, 0.2f, 0.1f, [&] { ++calls; });
        // Well past the 0.1 s delay and 0.2 s fade, so a late callback would be counted too.
        StepSeconds(1);
        EXPECT_EQ(calls, 0);
        EXPECT_FLOAT_EQ(s->Volume(), 0.7f);
    }
}

TEST_F(SoundManagerTest, FadeRunsOnUnscaledTimeToTheOptionLevelAndCallsBackOnce) {
    // Scaled time now stands still, so a fade that depended on it would never move.
    Time::TimeScale(0);
    int calls = 0;
    // Fades out over 0.5 s after a delay of 0.25 s, so the volume is still 1 right after the call.
    _sm->FadeSound(AudioType::BGM, false, 0.5f, 0.25f, [&] { ++calls; });
    EXPECT_FLOAT_EQ(_sm->BGMSound()->Volume(), 1.0f);
    StepSeconds(0.5);
    // At 0.5 s, 0.25 s of the 0.5 s fade have passed, which puts the volume halfway.
    EXPECT_NEAR(_sm->BGMSound()->Volume(), 0.5f, 0.04);
    StepSeconds(0.3);
    // 0.8 s have passed, beyond the end at 0.75 s.
    EXPECT_FLOAT_EQ(_sm->BGMSound()->Volume(), 0.0f);
    EXPECT_EQ(calls, 1);
    _sm->FadeSound(AudioType::Effect, true, 0.1f, 0, nullptr);  // no callback is fine
    StepSeconds(0.2);
    EXPECT_FLOAT_EQ(_sm->EffectSound()->Volume(), 1.0f);
}

// Starts the loop twice and the gunshot twice in the same frame, then compares the rendering with
// a mix worked out by hand. A loop that stacked, or a shot that cut off the other, would miss the
// expected samples.
TEST_F(SoundManagerTest, LoopingPlayReplacesWhileOneShotsOverlap) {
    auto count = _sm->GetAudioClip(FXSound::GoodsCount);
    auto gun = _sm->GetAudioClip(FXSound::Sound_GunFire);
    SoundManagerEntryExtension::Play(FXSound::GoodsCount, AudioType::EffectLoop, 0.5f, true);
    SoundManagerEntryExtension::Play(FXSound::GoodsCount, AudioType::EffectLoop, 0.5f, true);
    // Quiet enough (also while the replaced loop fades out) that the sum stays under the master limiter, which then passes it untouched.
    SoundManagerEntryExtension::Play(FXSound::Sound_GunFire, AudioType::Effect, 0.2f, false);
    SoundManagerEntryExtension::Play(FXSound::Sound_GunFire, AudioType::Effect, 0.2f, false);
    EXPECT_TRUE(_sm->EffectSoundLoop()->Loop());
    EXPECT_EQ(_sm->EffectSoundLoop()->Clip(), count);
    auto out = RenderSeconds(1.5);
    // Expected: one counting loop at 0.5 (the second Play restarted it) plus two gunshots at 0.2 each.
    auto loop = MonoOf(count->Buffer(), count->Channels());
    auto shot = MonoOf(gun->Buffer(), gun->Channels());
    auto got = MonoOf(out, 2);
    double maxErr = 0;
    // One second is compared out of the 1.5 s rendered, which keeps the index in range after the
    // look-ahead is added.
    for (size_t i = 256; i < size_t(kRate); ++i) {  // after the replaced voice's 5 ms fade
        // The loop wraps at its own length. The two shots coincide, so together they weigh 0.4
        // until the clip runs out.
        double want = 0.5 * loop[i % loop.size()] + (i < shot.size() ? 0.4 * shot[i] : 0.0);
        // Checks the premise of the comparison: a louder sum could be changed by the limiter, and
        // the plain sum would no longer be the right expectation.
        ASSERT_LT(std::fabs(want), 0.89) << i;
        maxErr = std::max(maxErr, std::fabs(got[i + AudioSystem::kLookAheadFrames] - want));
    }
    EXPECT_LT(maxErr, 1e-3);
    EXPECT_TRUE(_sm->EffectSoundLoop()->IsPlaying());
    // Both one-shots have run out after 1.5 s, while the loop goes on.
    EXPECT_FALSE(_sm->EffectSound()->IsPlaying());
}

TEST_F(SoundManagerTest, NoneChannelAndNoneSoundAreNothing) {
    EXPECT_EQ(_sm->GetAudioSource(AudioType::None), nullptr);
    // A value outside the enumeration gets the same null answer as None.
    EXPECT_EQ(_sm->GetAudioSource(static_cast<AudioType>(9)), nullptr);
    EXPECT_TRUE(SoundManager::IsInvalidSound(FXSound::None));
    EXPECT_EQ(SoundManagerEntryExtension::GetAudioClip(FXSound::None), nullptr);
    EXPECT_EQ(_sm->GetAudioClip(FXSound::Max), nullptr);
    SoundManagerEntryExtension::Play(FXSound::None, AudioType::Effect, 1, false);
    // A valid sound on no channel; the lines around it cover no sound on a valid channel.
    _sm->Play(FXSound::Sound_GunFire, AudioType::None, 1, false);
    EXPECT_FALSE(_sm->EffectSound()->IsPlaying());
    EXPECT_EQ(Peak(RenderSeconds(0.2)), 0.0);
}

// The fixture has already initialized the manager, so the second call here must find the channels
// in place and add none.
TEST_F(SoundManagerTest, InitializeMakesFourTwoDimensionalChannelsAndRoutesTwo) {
    GameObject* global = GameObject::Find("GlobalAudio");
    ASSERT_NE(global, nullptr);
    EXPECT_EQ(global->GetComponents<AudioSource>().size(), 4u);
    _sm->Initialize();  // once only
    EXPECT_EQ(global->GetComponents<AudioSource>().size(), 4u);
    EXPECT_EQ(global->GetScene()->Name(), "DontDestroyOnLoad");
    for (AudioType t : {AudioType::Effect, AudioType::EffectLoop, AudioType::EffectPitch, AudioType::BGM}) {
        AudioSource* s = _sm->GetAudioSource(t);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->SpatialBlend(), 0);
        EXPECT_FALSE(s->IsPlaying());
        // Just these two channels pass through the mixer, since its Pitch parameter is what holds
        // their tone when they are sped up.
        bool routed = t == AudioType::EffectPitch || t == AudioType::BGM;
        EXPECT_EQ(s->OutputAudioMixerGroup() != nullptr, routed);
        if (routed) {
            EXPECT_EQ(s->OutputAudioMixerGroup()->Name(), "Master");
        }
    }
    EXPECT_TRUE(_sm->IsInitialize());
    EXPECT_TRUE(_sm->DefaultSoundLoadComplete());
}

TEST_F(SoundManagerTest, ASecondManagerRemovesItselfAndTheFirstStays) {
    GameObject* other = GameObject::Create("Another");
    other->AddComponent<SoundManager>();
    // Checked before any frame has run: the newcomer must not take over the instance even while
    // its object still exists.
    EXPECT_EQ(SoundManager::Instance(), _sm);
    StepFrames(1);
    // Looked up by name because `other` may no longer be used once the object has been removed.
    EXPECT_EQ(GameObject::Find("Another"), nullptr);
    EXPECT_EQ(SoundManager::Instance(), _sm);
}

TEST_F(SoundManagerTest, EveryClipIsLoadedOnceAndKept) {
    // Walks the sounds from 1 up to, but not including, Max, which marks the end and has no clip.
    for (int i = 1; i < static_cast<int>(FXSound::Max); ++i) {
        SCOPED_TRACE(i);
        auto clip = _sm->GetAudioClip(static_cast<FXSound>(i));
        ASSERT_TRUE(clip);
        EXPECT_GT(clip->Samples(), 0);
        EXPECT_EQ(_sm->LoadFxSound(static_cast<FXSound>(i)), nullptr);  // cached: not loaded again
        EXPECT_EQ(_sm->GetAudioClip(static_cast<FXSound>(i)), clip);
    }
    auto old = _sm->GetAudioClip(FXSound::Btn_Click);
    _sm->UnLoadFxSound(FXSound::Btn_Click);
    auto again = _sm->GetAudioClip(FXSound::Btn_Click);
    ASSERT_TRUE(again);
    // A different object shows that the clip was loaded afresh and not handed out from the cache.
    EXPECT_NE(again, old);
}

TEST_F(SoundManagerTest, MissingClipIsSkippedAndTriedAgainLater) {
    // Emptied first, otherwise a gunshot loaded earlier could be served without touching the
    // resource folder.
    _sm->ClaerAudioClip();
    PackagedResources::SetRootOverride(DataDir());  // an empty resource folder
    EXPECT_EQ(_sm->GetAudioClip(FXSound::Sound_GunFire), nullptr);
    SoundManagerEntryExtension::Play(FXSound::Sound_GunFire, AudioType::Effect, 1, false);
    EXPECT_FALSE(_sm->EffectSound()->IsPlaying());
    PackagedResources::SetRootOverride("");
    // Plays without any reset in between, which shows that the failed load was not remembered.
    SoundManagerEntryExtension::Play(FXSound::Sound_GunFire, AudioType::Effect, 1, false);
    EXPECT_TRUE(_sm->EffectSound()->IsPlaying());
}

// One-shot and pitched effects are stopped for good, while the music and the looping effect keep
// running muted and are heard again after the restore. The state is checked first, then the same
// course of events is looked for in the rendered file.
TEST_F(SoundManagerTest, AdBreakStopsEffectsAndSilencesMusicUntilRestored) {
    SoundManagerEntryExtension::Play(FXSound::Main_BGM, AudioType::BGM, 1, true);
    SoundManagerEntryExtension::Play(FXSound::GoodsCount, AudioType::EffectLoop, 1, true);
    SoundManagerEntryExtension::Play(FXSound::GameWin, AudioType::Effect, 1, false);
    SoundManagerEntryExtension::Play(FXSound::Spell_Voice, AudioType::EffectPitch, 1, false);
    StepFrames(2);
    _sm->StopSoundForAD();
    EXPECT_FALSE(_sm->EffectSound()->IsPlaying());
    EXPECT_FALSE(_sm->GetAudioSource(AudioType::EffectPitch)->IsPlaying());
    EXPECT_TRUE(_sm->BGMSound()->IsPlaying());
    EXPECT_TRUE(_sm->BGMSound()->Mute());
    EXPECT_TRUE(_sm->EffectSoundLoop()->Mute());
    StepFrames(30);
    float musicAt = _sm->BGMSound()->Time();
    EXPECT_GT(musicAt, 0.5f);  // the music keeps its place while muted
    _sm->RestoreSoundForAD();
    EXPECT_FALSE(_sm->BGMSound()->Mute());
    EXPECT_FALSE(_sm->EffectSoundLoop()->Mute());
    auto out = RenderSeconds(0.2);
    // Frames of 800 samples: 2 heard, 30 muted, then restored. The music comes out of the pitch
    // group a little late, and mute and stop ramp over one block.
    int64_t late = std::llround(PitchLatency() * kRate) + AudioSystem::kLookAheadFrames;
    // The silent stretch begins once the 2 frames heard, a 512-sample ramp, the delays and a small
    // margin are over: 1600 + 512 + late + 64. It ends at 25600 without the delays, since they can
    // only make the restored sound arrive later.
    int64_t muteStart = 2 * 800 + 512 + late + 64, muteEnd = 32 * 800;
    EXPECT_EQ(Peak(MonoOf(out, 2, muteStart, muteEnd)), 0.0);
    EXPECT_GT(Rms(MonoOf(out, 2, muteEnd + 512)), 0.01);
}

TEST_F(SoundManagerTest, VolumeSettersTouchOnlyTheirChannels) {
    _sm->SetEFSoundVolume(0.25f);
    _sm->SetBGMVolume(0.5f);
    EXPECT_FLOAT_EQ(_sm->EffectSound()->Volume(), 0.25f);
    EXPECT_FLOAT_EQ(_sm->EffectSoundLoop()->Volume(), 0.25f);
    // The effects setter covers the one-shot and looping channels but leaves the pitched one at
    // full volume.
    EXPECT_FLOAT_EQ(_sm->GetAudioSource(AudioType::EffectPitch)->Volume(), 1.0f);
    EXPECT_FLOAT_EQ(_sm->BGMSound()->Volume(), 0.5f);
    _sm->MuteSound(true);
    // Muting, unlike the volume setters, reaches all four channels.
    for (AudioType t : {AudioType::Effect, AudioType::EffectLoop, AudioType::EffectPitch, AudioType::BGM})
        EXPECT_TRUE(_sm->GetAudioSource(t)->Mute());
    _sm->MuteSound(false);
    EXPECT_FALSE(_sm->BGMSound()->Mute());
}

TEST_F(SoundManagerTest, SoundOffKeepsLoopingMusicRunningAtZeroAndSkipsNewEffects) {
    SoundManagerEntryExtension::Play(FXSound::Main_BGM, AudioType::BGM, 1, true);
    // What the settings popup's sound switch does.
    OptionDataManager::Instance()->ToggleSound();
    // Changing the option alone is not enough here; the new levels are handed to the channels that
    // are already playing.
    _sm->SetBGMVolume(OptionDataManager::Instance()->BGMVloume());
    _sm->SetEFSoundVolume(OptionDataManager::Instance()->EffectVloume());
    SoundManagerEntryExtension::Play(FXSound::Btn_Click, AudioType::Effect, 1, false);
    // The music goes on at volume 0, whereas the click, played after the switch, is not started.
    EXPECT_TRUE(_sm->BGMSound()->IsPlaying());
    EXPECT_FALSE(_sm->EffectSound()->IsPlaying());
    auto out = RenderSeconds(0.5);
    int64_t settled = std::llround(PitchLatency() * kRate) + 512 + 64;  // the ramp, out of the pitch group
    // Measured after the ramp down has passed through the group's delay, with a tiny remainder
    // allowed instead of exact zero.
    EXPECT_LT(Peak(MonoOf(out, 2, settled)), 1e-6);
}

TEST_F(SoundManagerTest, ClearAudioSourceResetsTheChannel) {
    SoundManagerEntryExtension::Play(FXSound::GoodsCount, AudioType::EffectLoop, 0.5f, true);
    AudioSource* s = _sm->EffectSoundLoop();
    // The channel is now playing, looping and muted with a clip set, so the checks below have
    // something to see undone.
    s->Mute(true);
    _sm->ClearAudioSource(s);
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_FALSE(s->Loop());
    EXPECT_FALSE(s->Mute());
    EXPECT_FLOAT_EQ(s->Volume(), 1.0f);
    EXPECT_EQ(s->Clip(), nullptr);
    // A null source must be accepted quietly; getting past this call is the whole check.
    _sm->ClearAudioSource(nullptr);
}

// Has the same context and services as the fixture above, but creates neither manager nor audio
// file. The tests can thus decide what exists before the manager initializes, and they look at
// objects and flags instead of samples.
class SoundManagerStartupTest : public EngineTest {
protected:
    SoundManagerStartupTest() { context.Language(language); }
    // The options' default language comes from the game context's language.
    Testing::TestLanguage language;
    GameContext context;
    Testing::RunServices services{context};
};

TEST_F(SoundManagerStartupTest, ChannelsHangUnderTheApplicationCore) {
    // Created before the sound manager initializes, so that the channels have a core object to
    // hang under.
    GameManager* core = GameManager::Instance();
    SoundManager* sm = SoundManager::Instance();
    EXPECT_EQ(sm->GetGameObject()->Name(), "SoundManager");
    sm->Initialize();
    GameObject* global = GameObject::Find("GameManager/GlobalAudio");
    ASSERT_NE(global, nullptr);
    EXPECT_EQ(global->GetTransform()->Parent(), core->GetTransform());
    EXPECT_EQ(sm->GetAudioSource(AudioType::BGM)->GetGameObject(), global);
    // Scene changes leave both alone.
    EXPECT_EQ(sm->GetGameObject()->GetScene()->Name(), "DontDestroyOnLoad");
}

TEST_F(SoundManagerStartupTest, MissingMixerLeavesTheRoutedChannelsPlayingStraightOut) {
    // Set before the manager is created and initialized, so its attempt to load the mixer finds
    // nothing.
    PackagedResources::SetRootOverride(DataDir());  // no mixer asset, no clips
    SoundManager* sm = SoundManager::Instance();
    sm->Initialize();
    // Lifted before Play so the music clip can be found, while the mixer stays missing because
    // Initialize has already run.
    PackagedResources::SetRootOverride("");
    EXPECT_EQ(sm->Mixer(), nullptr);
    EXPECT_TRUE(sm->IsInitialize());
    AudioSource* bgm = sm->GetAudioSource(AudioType::BGM);
    // With no group the channel bypasses the mixer, yet it must still play.
    EXPECT_EQ(bgm->OutputAudioMixerGroup(), nullptr);
    SoundManagerEntryExtension::Play(FXSound::Main_BGM, AudioType::BGM, 1, true);
    EXPECT_TRUE(bgm->IsPlaying());
}

} // namespace
} // namespace Orvane::Testing
