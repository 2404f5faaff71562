#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "audio/AudioAnalysis.h"
#include "audio/SoundManager.h"
#include "platform/audio/AudioSystem.h"
#include "save/OptionDataManager.h"
#include "core/GameContext.h"
#include "support/EngineFixture.h"
#include "support/RunServices.h"
#include "support/TestLanguage.h"

namespace Orvane::Testing {
namespace {

constexpr int kRate = AudioFormat::kSampleRate;

// The sound set as a player hears it: every clip in turn through the game's own channel,
// rendered by the file backend (set EMBERTIDE_SOUNDSET_WAV to keep the file).
class SoundSetTest : public EngineTest {
protected:
    SoundSetTest() { context.Language(language); }
    // The options' default language comes from the game context's language.
    Testing::TestLanguage language;
    GameContext context;
    Testing::RunServices services{context};
    void SetUp() override {
        EngineTest::SetUp();
        _sm = SoundManager::Instance();
        _sm->Initialize();
        _sm->LoadDefaultSound();
    }
    void TearDown() override {
        EngineTest::TearDown();
    }
    SoundManager* _sm = nullptr;
};

// Loudness of the part that sounds: 10 ms windows within 40 dB of the loudest.
double ActiveRmsDb(const std::vector<float>& m) {
    const size_t w = kRate / 100;
    std::vector<double> p;
    for (size_t i = 0; i + w <= m.size(); i += w) {
        double s = 0;
        for (size_t k = i; k < i + w; ++k) s += double(m[k]) * m[k];
        p.push_back(s / w);
    }
    double mx = *std::max_element(p.begin(), p.end()), sum = 0;
    int n = 0;
    for (double v : p)
        if (v >= mx * 1e-4) sum += v, ++n;
    return 10 * std::log10(sum / n);
}

TEST_F(SoundSetTest, EveryClipPlaysCleanAndAtASimilarLevel) {
    const char* keep = std::getenv("EMBERTIDE_SOUNDSET_WAV");
    std::string wav = keep && *keep ? keep : DataDir() + "/soundset.wav";
    auto audio = AudioSystem::Create(AudioBackendKind::File, wav);
    ASSERT_EQ(audio->Kind(), AudioBackendKind::File);
    struct Slot {
        FXSound sound;
        int64_t start, frames;
    };
    std::vector<Slot> slots;
    int64_t at = 0;
    for (int i = 1; i < static_cast<int>(FXSound::Max); ++i) {
        auto sound = static_cast<FXSound>(i);
        auto clip = _sm->GetAudioClip(sound);
        ASSERT_TRUE(clip) << i;
        slots.push_back({sound, at, clip->Samples()});
        SoundManagerEntryExtension::Play(sound, AudioType::Effect, 1, false);
        int frames = int(std::ceil((clip->Length() + 0.4) * 60));
        StepFrames(frames);
        at += frames * 800;
    }
    audio->Close();
    auto out = AudioClip::LoadFile(wav);
    ASSERT_TRUE(out);
    std::printf("%-34s %8s %8s %8s\n", "clip", "length", "peak dB", "RMS dB");
    for (const Slot& s : slots) {
        auto path = SoundManager::FXSoundPath().at(s.sound);
        auto m = MonoOf(out->Buffer(), 2, s.start, s.start + s.frames);
        double peak = 0;
        for (int64_t i = s.start * 2; i < (s.start + s.frames) * 2; ++i)
            peak = std::max(peak, double(std::fabs(out->Buffer()[size_t(i)])));
        double rms = ActiveRmsDb(m);
        std::printf("%-34s %7.2fs %8.2f %8.2f\n", path.substr(path.rfind('/') + 1).c_str(), double(s.frames) / kRate,
                    Db(peak), rms);
        SCOPED_TRACE(path);
        EXPECT_LT(peak, 0.9);  // below the mixer's limiter: nothing is squashed or clipped
        bool step = s.sound == FXSound::FootStep || s.sound == FXSound::FootStep_Npc ||
                    s.sound == FXSound::Count_Tick || s.sound == FXSound::Count_Tick_Last;
        // Footsteps sit lower on purpose: dozens of runners step at once; so do the clock's ticks,
        // which come every second under everything else.
        EXPECT_GT(rms, step ? -30 : -22);
        EXPECT_LT(rms, step ? -20 : -12);
    }
}

TEST_F(SoundSetTest, ChantLasts3_6sAndEndsOnItsLoudestSyllable) {
    auto chant = _sm->GetAudioClip(FXSound::Spell_Voice);
    ASSERT_TRUE(chant);
    EXPECT_EQ(chant->Samples(), 3 * kRate + kRate * 6 / 10);
    auto m = MonoOf(chant->Buffer(), 2);
    double accent = Rms(std::vector<float>(m.end() - kRate / 2, m.end() - kRate / 20));
    double rest = Rms(std::vector<float>(m.begin(), m.end() - kRate * 7 / 10));
    EXPECT_GT(accent, rest * 1.3);
    // It stops crisply on the beat: the last 5 ms are fading to silence, not cut mid-syllable.
    EXPECT_LT(std::fabs(m.back()), 0.01);
}

TEST_F(SoundSetTest, LoopsJoinWithoutAClick) {
    for (FXSound s : {FXSound::Main_BGM, FXSound::GoodsCount}) {
        auto clip = _sm->GetAudioClip(s);
        ASSERT_TRUE(clip);
        SCOPED_TRACE(clip->Name());
        const auto& d = clip->Buffer();
        int ch = clip->Channels();
        for (int c = 0; c < ch; ++c) {
            // The step across the loop point must look like any other step in the clip.
            std::vector<double> steps;
            for (size_t i = size_t(ch + c); i < d.size(); i += size_t(ch)) steps.push_back(std::fabs(d[i] - d[i - ch]));
            auto nth = steps.begin() + std::ptrdiff_t(steps.size() * 999 / 1000);
            std::nth_element(steps.begin(), nth, steps.end());
            double p999 = *nth;
            double join = std::fabs(d[size_t(c)] - d[d.size() - size_t(ch) + size_t(c)]);
            EXPECT_LE(join, p999);
        }
    }
    EXPECT_GE(_sm->GetAudioClip(FXSound::Main_BGM)->Length(), 30.0f);
}

} // namespace
} // namespace Orvane::Testing
