// The sound of a whole day as the player hears it, rendered by the file backend (set
// EMBERTIDE_DAY_WAV to keep the file): music, chants, footsteps of a crowd, volleys and the goal
// celebration overlap without a single clipped sample and without a DC offset.
#include <cmath>
#include <cstdlib>

#include "GameplayFixture.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "save/OptionDataManager.h"

namespace Orvane {

using Testing::GameplayTest;

namespace {

class DayMix : public GameplayTest {};

TEST_F(DayMix, ARenderedDayNeverReachesFullScaleAndCarriesNoOffset) {
    const char* keep = std::getenv("EMBERTIDE_DAY_WAV");
    std::string wav = keep && *keep ? keep : DataDir() + "/day.wav";
    auto audio = AudioSystem::Create(AudioBackendKind::File, wav);
    ASSERT_EQ(audio->Kind(), AudioBackendKind::File);
    OptionDataManager::Instance()->EffectVloume(1);
    OptionDataManager::Instance()->BGMVloume(1);
    // A big crowd: the most footsteps and shots at once.
    BuildField(100);
    PlayerBot::Attach("careful");
    gc->GameReady();
    ASSERT_TRUE(RunUntil([this] { return !opened.empty(); }, 90));
    StepSeconds(3);  // the celebration's tail
    audio->Close();
    auto out = AudioClip::LoadFile(wav);
    ASSERT_TRUE(out);
    const auto& d = out->Buffer();
    ASSERT_GT(d.size(), size_t(2 * 48000 * 20)) << "at least 20 s of sound";
    double mean[2] = {0, 0};
    float peak = 0;
    size_t full = 0;
    for (size_t i = 0; i < d.size(); ++i) {
        float a = std::fabs(d[i]);
        peak = std::max(peak, a);
        if (a >= 32767.0f / 32768.0f) ++full;
        mean[i % 2] += d[i];
    }
    for (double& m : mean) m /= double(d.size() / 2);
    EXPECT_EQ(full, 0u) << "peak " << peak;
    EXPECT_LT(peak, 0.9f);
    EXPECT_GT(peak, 0.1f) << "the day is audible";
    EXPECT_LT(std::fabs(mean[0]), 0.005);
    EXPECT_LT(std::fabs(mean[1]), 0.005);
}

} // namespace
} // namespace Orvane
