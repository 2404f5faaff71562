#include <gtest/gtest.h>

#include "audio/AudioAnalysis.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/time/Time.h"
#include "support/EngineFixture.h"

namespace Orvane::Testing {
namespace {

constexpr int kRate = AudioFormat::kSampleRate;

class AudioSourceTest : public EngineTest {
protected:
    AudioSource* MakeSource() { return GameObject::Create("Speaker")->AddComponent<AudioSource>(); }
    static AudioClipPtr SineClip(double hz, double seconds, float amp = 0.5f) {
        return AudioClip::Create("sine", Sine(hz, seconds, amp), 1);
    }
    // Mixes `seconds` of everything that plays; returns the left channel.
    static std::vector<float> Render(double seconds) {
        int n = int(std::lround(seconds * kRate));
        std::vector<float> out(size_t(n) * 2);
        AudioSystem::Mix(out.data(), n);
        return MonoOf(out, 2);
    }
    static double MaxStep(const std::vector<float>& m) {
        double d = 0;
        for (size_t i = 1; i < m.size(); ++i) d = std::max(d, double(std::fabs(m[i] - m[i - 1])));
        return d;
    }
};

TEST_F(AudioSourceTest, PlayReplacesTheLoopingVoiceInsteadOfStackingIt) {
    AudioSource* s = MakeSource();
    s->Clip(SineClip(440, 1.0));
    s->Loop(true);
    s->Play();
    Render(0.2);
    s->Clip(SineClip(660, 1.0));
    s->Play();
    Render(0.02);  // the old voice fades out in 5 ms
    auto after = Render(0.5);
    EXPECT_NEAR(DominantFrequency(after), 660, 3);
    // One sine of amplitude 0.5 alone; two voices would add up to about 0.5 RMS.
    EXPECT_NEAR(Rms(after), 0.5 / std::sqrt(2.0), 0.01);
    EXPECT_TRUE(s->IsPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapEachOtherAndTheLoopingVoice) {
    AudioSource* s = MakeSource();
    auto clip = SineClip(440, 0.5, 0.2f);
    s->PlayOneShot(clip);
    s->PlayOneShot(clip);
    auto both = Render(0.1);
    EXPECT_NEAR(Peak(both), 0.4, 0.01);
    s->Clip(SineClip(440, 0.5, 0.2f));
    s->Loop(true);
    s->Play();  // must not cut the one-shots
    auto three = Render(0.1);
    EXPECT_NEAR(Peak(three), 0.6, 0.02);
}

TEST_F(AudioSourceTest, OneShotEndsAndIsPlayingTurnsFalse) {
    AudioSource* s = MakeSource();
    s->PlayOneShot(SineClip(440, 0.1));
    Render(0.05);
    EXPECT_TRUE(s->IsPlaying());
    Render(0.06);
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(Peak(Render(0.05)), 0.0);
}

TEST_F(AudioSourceTest, LoopingClipWrapsWithoutAGapOrStep) {
    AudioSource* s = MakeSource();
    s->Clip(SineClip(480, 0.1));  // exactly 48 cycles, so the loop point is continuous
    s->Loop(true);
    s->Play();
    auto m = Render(0.35);
    auto span = AudibleSpan(m, 3);
    EXPECT_NEAR(span.start, 0, 0.006);
    EXPECT_NEAR(span.end, 0.35, 0.006);
    EXPECT_LT(MaxStep(m), 0.5 * 2 * M_PI * 480 / kRate * 1.05);
}

TEST_F(AudioSourceTest, PitchTwoPlaysTwiceAsFastAndAnOctaveHigher) {
    AudioSource* s = MakeSource();
    s->Clip(SineClip(440, 1.0));
    s->Pitch(2);
    s->Play();
    auto m = Render(1.0);
    EXPECT_NEAR(AudibleSpan(m).Length(), 0.5, 0.01);
    EXPECT_NEAR(DominantFrequency(m), 880, 2);
    EXPECT_FALSE(s->IsPlaying());
}

// The music is kept encoded and decoded as it plays: sample for sample what its whole decode plays,
// through the loop point, at another pitch and from a restart.
TEST_F(AudioSourceTest, StreamedClipPlaysExactlyItsWholeDecode) {
    auto music = AudioClip::LoadFile(std::string(EMBERTIDE_BUILD_RESOURCE_DIR) + "/Sound/EffectSound/Main_BGM.ogg");
    ASSERT_TRUE(music);
    ASSERT_TRUE(music->Streamed());
    auto whole = AudioClip::Create("whole", music->Buffer(), music->Channels());
    ASSERT_FALSE(whole->Streamed());
    ASSERT_EQ(whole->Samples(), music->Samples());
    AudioSource* streamed = MakeSource();
    AudioSource* decoded = MakeSource();
    streamed->Clip(music);
    decoded->Clip(whole);
    const int block = AudioFormat::kBlockFrames;
    std::vector<float> a(size_t(block) * 2), b(size_t(block) * 2);
    int64_t compared = 0, silent = 0;
    auto play = [&](double seconds) {
        for (int64_t done = 0; done < std::llround(seconds * kRate); done += block) {
            std::fill(a.begin(), a.end(), 0.0f);
            std::fill(b.begin(), b.end(), 0.0f);
            streamed->Render(a.data(), block);
            decoded->Render(b.data(), block);
            for (size_t i = 0; i < a.size(); ++i) {
                ASSERT_EQ(a[i], b[i]) << "sample " << compared + int64_t(i);
                silent += a[i] == 0.0f;
            }
            compared += int64_t(a.size());
        }
    };
    for (AudioSource* s : {streamed, decoded}) {
        s->Loop(true);
        s->Play();
    }
    play(1.0);
    for (AudioSource* s : {streamed, decoded}) s->Pitch(3.7f);
    play(music->Length() / 3.7 + 0.5);  // past the loop point
    for (AudioSource* s : {streamed, decoded}) s->Play();
    play(0.5);
    EXPECT_LT(silent, compared);  // it did play
}

TEST_F(AudioSourceTest, MuteSilencesButTheClipKeepsRunning) {
    AudioSource* s = MakeSource();
    s->Clip(SineClip(440, 2.0));
    s->Play();
    Render(0.1);
    s->Mute(true);
    Render(0.02);
    EXPECT_EQ(Peak(Render(0.2)), 0.0);
    EXPECT_NEAR(s->Time(), 0.32, 0.001);
    s->Mute(false);
    Render(0.02);
    EXPECT_GT(Peak(Render(0.1)), 0.45);
}

TEST_F(AudioSourceTest, StopIsImmediateForTheGameAndClickFreeForTheEar) {
    AudioSource* s = MakeSource();
    s->Clip(SineClip(440, 1.0));
    s->Play();
    Render(0.1);
    s->Stop();
    EXPECT_FALSE(s->IsPlaying());
    auto tail = Render(0.05);
    double sineStep = 0.5 * 2 * M_PI * 440 / kRate;
    EXPECT_LT(MaxStep(tail), sineStep * 1.1);
    EXPECT_EQ(Peak(std::vector<float>(tail.begin() + kRate / 100, tail.end())), 0.0);
}

TEST_F(AudioSourceTest, VolumeChangeRampsInsteadOfStepping) {
    AudioSource* s = MakeSource();
    s->Clip(AudioClip::Create("dc", std::vector<float>(kRate, 0.8f), 1));
    s->Play();
    Render(0.01);
    s->Volume(0.1f);
    auto m = Render(0.02);
    EXPECT_LT(MaxStep(m), 0.01);
    EXPECT_NEAR(m.back(), 0.08, 1e-4);
}

TEST_F(AudioSourceTest, HiddenSourceFallsSilent) {
    AudioSource* s = MakeSource();
    s->Clip(SineClip(440, 1.0));
    s->Play();
    s->GetGameObject()->SetActive(false);
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(Peak(Render(0.1)), 0.0);
}

TEST_F(AudioSourceTest, FadeRunsOnUnscaledTimeAndCallsBackOnce) {
    AudioSource* s = MakeSource();
    Time::TimeScale(0);  // a paused game still fades its sound
    int calls = 0;
    s->FadeVolume(0, 1, 1.0f, 0.5f, [&] { ++calls; });
    EXPECT_EQ(s->Volume(), 0);
    StepSeconds(1.0);
    EXPECT_NEAR(s->Volume(), 0.5, 0.03);
    EXPECT_EQ(calls, 0);
    StepSeconds(0.6);
    EXPECT_EQ(s->Volume(), 1);
    EXPECT_EQ(calls, 1);
    StepSeconds(1);
    EXPECT_EQ(calls, 1);
    Time::TimeScale(1);
}

TEST_F(AudioSourceTest, NewFadeReplacesTheRunningOneAndDropsItsCallback) {
    AudioSource* s = MakeSource();
    int first = 0, second = 0;
    s->FadeVolume(1, 0, 1.0f, 0, [&] { ++first; });
    StepSeconds(0.5);
    s->FadeVolume(0, 1, 0.2f, 0, [&] { ++second; });
    StepSeconds(2);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(s->Volume(), 1);
}

TEST_F(AudioSourceTest, ManyLoudVoicesNeverExceedFullScale) {
    AudioSource* s = MakeSource();
    auto clip = SineClip(300, 0.3, 0.9f);
    for (int i = 0; i < 6; ++i) s->PlayOneShot(clip);
    auto m = Render(0.3);
    // The master limiter holds the pile-up at -1 dBFS.
    EXPECT_LE(Peak(m), 0.8901);
    EXPECT_GT(Peak(m), 0.85);
}

TEST_F(AudioSourceTest, LimiterTurnsALoudBurstDownSmoothlyWithoutFlatTops) {
    AudioSource* s = MakeSource();
    Render(0.05);  // silence first: the burst starts on a quiet bus
    auto clip = SineClip(300, 0.3, 0.9f);
    for (int i = 0; i < 3; ++i) s->PlayOneShot(clip);
    auto m = Render(0.35);
    EXPECT_LE(Peak(m), 0.8901);
    // A clipped crest holds one value for several samples; a turned-down sine never repeats one.
    int flat = 0;
    for (size_t i = 1; i < m.size(); ++i) flat += std::fabs(m[i]) > 0.8f && m[i] == m[i - 1];
    EXPECT_EQ(flat, 0);
    // The gain (what came out over what went in, the look-ahead earlier) glides: a limiter that sets
    // it sample by sample changes it by a tenth from one sample to the next on every crest.
    const auto in = Sine(300, 0.3, 0.9f);
    const size_t late = AudioSystem::kLookAheadFrames;
    double prev = -1, maxChange = 0;
    size_t prevAt = 0;
    for (size_t i = late; i < in.size() + late && i < m.size(); ++i) {
        double x = 3.0 * in[i - late];
        if (std::fabs(x) < 0.2) continue;  // the ratio means little near a zero crossing
        double g = m[i] / x;
        if (prev >= 0) maxChange = std::max(maxChange, std::fabs(g - prev) / double(i - prevAt));
        prev = g, prevAt = i;
    }
    EXPECT_GT(prev, 0) << "the burst came through";
    EXPECT_LT(maxChange, 1.0 / late);
}

TEST_F(AudioSourceTest, OneShotsBeyondTheVoiceLimitAreRetired) {
    AudioSource* s = MakeSource();
    s->Clip(SineClip(440, 5.0, 0.01f));
    s->Loop(true);
    s->Play();
    auto clip = SineClip(440, 5.0, 0.01f);
    // Without a running mixer nothing ends on its own: a long headless run must not grow forever.
    for (int i = 0; i < 1000; ++i) s->PlayOneShot(clip);
    auto m = Render(0.5);
    // The Play() voice survives; one-shots fill the remaining voices, all in phase. (Measured once the
    // master limiter has let go of the moment the retired voices faded out together.)
    EXPECT_NEAR(Peak(std::vector<float>(m.end() - 4800, m.end())), 0.01 * AudioSource::kMaxVoices, 0.01);
}

TEST_F(AudioSourceTest, AJingleOutlivesACrowdOfFootstepsOverTheVoiceLimit) {
    AudioSource* s = MakeSource();
    s->PlayOneShot(SineClip(523.25, 2.0, 0.3f));  // the jingle
    auto step = SineClip(200, 0.5, 0.001f);
    for (int i = 0; i < 200; ++i) {
        s->PlayOneShot(step);
        Render(0.005);
    }
    auto m = Render(0.3);
    EXPECT_NEAR(DominantFrequency(m), 523.25, 2);
    EXPECT_GT(Peak(m), 0.29);
}

TEST_F(AudioSourceTest, NonsenseSettingsAreClampedNotPropagated) {
    AudioSource* s = MakeSource();
    s->Pitch(std::nanf(""));
    EXPECT_EQ(s->Pitch(), 1);
    s->Pitch(-2);
    EXPECT_EQ(s->Pitch(), 0);
    s->Pitch(3.6f / 0.0f);  // a stretch to nothing plays as fast as we go
    EXPECT_EQ(s->Pitch(), 4);
    s->Volume(7);
    EXPECT_EQ(s->Volume(), 1);
    s->Play();  // no clip: nothing to play
    EXPECT_FALSE(s->IsPlaying());
}

} // namespace
} // namespace Orvane::Testing
