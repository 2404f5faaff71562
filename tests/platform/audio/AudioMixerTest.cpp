/*
 * Renders short sine clips through a small mixer built from JSON and measures the sound that comes
 * out. The fixture parses a fresh mixer for each test and keeps its first "Master" group. A test
 * routes sources into a group, sets exposed parameters by name, then pulls audio with Render,
 * which mixes on demand, so sound advances by the rendered length. Length, tone, level and delay
 * are then compared with values worked out from the clip and the settings.
 */
#include <gtest/gtest.h>

#include "audio/AudioAnalysis.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "support/EngineFixture.h"

namespace Orvane::Testing {
namespace {

constexpr int kRate = AudioFormat::kSampleRate;
// The shifter sits on the parent and the halved volume on the child, so sound sent to Sfx shows
// both stages.
const char* kAsset = R"({
  "name": "Test_Mixer",
  "groups": [ { "path": "Master", "effects": [ { "type": "PitchShifter" } ] },
              { "path": "Master/Sfx", "volume": 0.5 } ],
  "exposedParameters": [ { "name": "Pitch", "group": "Master", "parameter": "pitch" },
                         { "name": "SfxVolume", "group": "Master/Sfx", "parameter": "volume" } ]
})";

class AudioMixerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        _mixer = AudioMixer::Parse("test", kAsset);
        ASSERT_TRUE(_mixer);
        _master = _mixer->FindMatchingGroups("Master")[0];
    }
    // Both handles are released before the base teardown, so this fixture holds no mixer or group
    // while the engine shuts down.
    void TearDown() override {
        _master.reset();
        _mixer.reset();
        EngineTest::TearDown();
    }
    AudioSource* RoutedSource(const AudioClipPtr& clip, std::shared_ptr<AudioMixerGroup> group) {
        auto* s = GameObject::Create("Speaker")->AddComponent<AudioSource>();
        s->Clip(clip);
        s->OutputAudioMixerGroup(std::move(group));
        return s;
    }
    // Successive calls continue the same sound rather than starting over. The buffer holds two
    // interleaved floats per frame, and MonoOf reduces it to one value per frame, so indices into
    // the result are frame numbers.
    static std::vector<float> Render(double seconds) {
        int n = int(std::lround(seconds * kRate));
        std::vector<float> out(size_t(n) * 2);
        AudioSystem::Mix(out.data(), n);
        return MonoOf(out, 2);
    }
    std::shared_ptr<AudioMixer> _mixer;
    std::shared_ptr<AudioMixerGroup> _master;
};

TEST_F(AudioMixerTest, AssetGivesGroupsByPathAndExposedParameters) {
    auto groups = _mixer->FindMatchingGroups("Master");
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0]->Name(), "Master");
    EXPECT_EQ(groups[1]->Name(), "Sfx");
    EXPECT_EQ(groups[1]->Parent(), groups[0].get());
    EXPECT_TRUE(groups[0]->HasPitchShifter());
    EXPECT_EQ(groups[0]->Mixer(), _mixer.get());
    EXPECT_TRUE(_mixer->SetFloat("Pitch", 0.5f));
    float v = 0;
    EXPECT_TRUE(_mixer->GetFloat("Pitch", v));
    EXPECT_FLOAT_EQ(v, 0.5f);
    // Clearing drops the 0.5 set above and the parameter reads 1 again, still readable by name.
    EXPECT_TRUE(_mixer->ClearFloat("Pitch"));
    EXPECT_TRUE(_mixer->GetFloat("Pitch", v));
    EXPECT_FLOAT_EQ(v, 1.0f);
    EXPECT_TRUE(_mixer->GetFloat("SfxVolume", v));
    EXPECT_FLOAT_EQ(v, 0.5f);
    EXPECT_FALSE(_mixer->SetFloat("Nope", 1));
    EXPECT_FALSE(_mixer->GetFloat("Nope", v));
}

TEST_F(AudioMixerTest, MalformedOrMissingAssetIsRejected) {
    Log::StartCapture();
    EXPECT_EQ(AudioMixer::Parse("bad", "{ not json"), nullptr);
    // This is valid JSON, but the group has no path, so the refusal comes from the content rather
    // than the syntax.
    EXPECT_EQ(AudioMixer::Parse("bad", R"({"groups":[{"volume":1}]})"), nullptr);
    EXPECT_EQ(AudioMixer::LoadFile(DataDir() + "/missing.json"), nullptr);
    EXPECT_TRUE(Log::CapturedContains("malformed"));
}

TEST_F(AudioMixerTest, HoldingAGroupKeepsItsMixerAlive) {
    AudioMixer* raw = _mixer.get();
    // From here _master is the only handle the test holds, so the mixer must live through it until
    // the reset below.
    _mixer.reset();
    ASSERT_EQ(_master->Mixer(), raw);
    EXPECT_TRUE(_master->Mixer()->SetFloat("Pitch", 2.0f));
    EXPECT_EQ(AudioMixer::LiveMixers().size(), 1u);
    _master.reset();
    EXPECT_TRUE(AudioMixer::LiveMixers().empty());
}

TEST_F(AudioMixerTest, PitchShiftChangesToneButNotLength) {
    // Play comes before the pitch is set, but nothing is rendered in between, so the whole clip is
    // heard at 0.5: 440 Hz becomes 220 Hz, still one second long.
    RoutedSource(AudioClip::Create("a", Sine(440, 1.0), 1), _master)->Play();
    _mixer->SetFloat("Pitch", 0.5f);
    auto m = Render(1.5);
    EXPECT_NEAR(AudibleSpan(m, 30).Length(), 1.0, 0.02);
    EXPECT_NEAR(DominantFrequency(m), 220, 220 * 0.01);
}

TEST_F(AudioMixerTest, SourcePitchTimesInverseGroupPitchIsFasterAtTheSameTone) {
    auto* s = RoutedSource(AudioClip::Create("a", Sine(523.25, 1.2), 1), _master);
    // Speed 1.5 shortens 1.2 s to 0.8 s and raises 523.25 Hz to about 784.9 Hz; the group's 1 /
    // 1.5 brings the tone back without touching the length.
    s->Pitch(1.5f);
    _mixer->SetFloat("Pitch", 1 / 1.5f);
    s->Play();
    auto m = Render(1.5);
    EXPECT_NEAR(AudibleSpan(m, 30).Length(), 0.8, 0.8 * 0.02);
    EXPECT_NEAR(DominantFrequency(m), 523.25, 523.25 * 0.01);
}

TEST_F(AudioMixerTest, GroupDelayMatchesTheReportedLatency) {
    double latency = _master->LatencySeconds();
    EXPECT_GT(latency, 0.0);
    EXPECT_LT(latency, 0.15);
    RoutedSource(AudioClip::Create("a", Sine(440, 0.5), 1), _master)->Play();
    auto m = Render(1.0);
    EXPECT_NEAR(AudibleSpan(m, 30).start, latency, 0.012);
}

TEST_F(AudioMixerTest, GroupVolumeScalesAndChildFeedsItsParent) {
    auto sfx = _mixer->FindMatchingGroups("Sfx")[0];
    RoutedSource(AudioClip::Create("a", Sine(440, 1.0), 1), sfx)->Play();
    auto m = Render(0.8);
    // Child at 0.5 volume, through the shifter at pitch 1: half the level, same tone.
    double lat = _master->LatencySeconds();
    // The window skips 0.1 s after the delayed onset and, with latency under 0.15 s, ends before
    // the 0.8 s rendered.
    std::vector<float> steady(m.begin() + int(kRate * (lat + 0.1)), m.begin() + int(kRate * (lat + 0.5)));
    EXPECT_NEAR(Rms(steady), 0.25 / std::sqrt(2.0), 0.01);
    EXPECT_NEAR(DominantFrequency(steady), 440, 2);
    EXPECT_TRUE(_mixer->SetFloat("SfxVolume", 0));
    Render(0.3);
    EXPECT_LT(Peak(Render(0.2)), 1e-3);
}

TEST_F(AudioMixerTest, NonsensePitchIsClamped) {
    _mixer->SetFloat("Pitch", 100);
    EXPECT_FLOAT_EQ(_master->PitchShift(), 4.0f);
    // The expected 4 is also what the call before left in place; NaN must not show up in the
    // pitch.
    _mixer->SetFloat("Pitch", std::nanf(""));
    EXPECT_FLOAT_EQ(_master->PitchShift(), 4.0f);
    _mixer->SetFloat("Pitch", 0);  // 1 / endless pitch: the slowest, matching the source's fastest
    EXPECT_FLOAT_EQ(_master->PitchShift(), 0.25f);
    RoutedSource(AudioClip::Create("a", Sine(440, 0.2), 1), _master)->Play();
    auto m = Render(0.3);
    for (float v : m) ASSERT_TRUE(std::isfinite(v));
}

} // namespace
} // namespace Orvane::Testing
