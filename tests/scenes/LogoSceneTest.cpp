#include <gtest/gtest.h>

#include "app/Startup.h"
#include "core/FadeInOut.h"
#include "platform/engine/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "scenes/StartupScenes.h"
#include "support/GameStartupFixture.h"

namespace Orvane {
namespace {

// The logo after a page has already shown it for a while (the browser build), and without.
struct Handover {
    float shown, alpha;  // shown before; the logo's alpha on the scene's first frame
    bool fromBlack;
    float seconds;  // from the first frame to the end of the sequence
};

class LogoHandover : public Testing::GameStartupTest, public ::testing::WithParamInterface<Handover> {
protected:
    LogoScene* Start(float shownBefore) {
        EngineOptions::Current() = AppOptions{};
        game->Context().Options(AppOptions{});
        ConfigureStartup(AppOptions{});
        StartupScenes::Setup setup;
        setup.prepareField = [this] {
            ++prepared;
            onScreenWhenPrepared = Logo() && Logo()->LogoOnScreen();
        };
        if (shownBefore > 0) setup.logoShown = [shownBefore] { return shownBefore; };
        StartupScenes::Register(std::move(setup));
        SceneManager::LoadScene("Logo");
        StepFrames(2);  // the frame that builds the scene, then its first drawn frame
        return Logo();
    }
    static LogoScene* Logo() {
        GameObject* go = GameObject::Find("LogoScene");
        return go ? go->GetComponent<LogoScene>() : nullptr;
    }
    int prepared = 0;
    bool onScreenWhenPrepared = true;
};

TEST_P(LogoHandover, GoesOnFromWhereThePagesLogoIsAndPreparesTheFieldFirst) {
    const Handover& c = GetParam();
    LogoScene* logo = Start(c.shown);
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(prepared, 1);
    EXPECT_FALSE(onScreenWhenPrepared) << "the field's one-time work comes before the logo's first frame";
    EXPECT_NEAR(logo->logoImage->Alpha(), c.alpha, 0.02f);
    EXPECT_EQ(FadeInOut::Instance()->IsFade(), c.fromBlack);
    double from = Time::TimeAsDouble();
    while (!logo->LogoSequenceDone() && Time::TimeAsDouble() - from < 10) StepFrames(1);
    EXPECT_NEAR(Time::TimeAsDouble() - from, c.seconds, 3.0 / 60);
    EXPECT_EQ(prepared, 1);
}

// Fade from black 0.5 s, logo in 1 s (easing out), hold 1 s, out 1 s; a page's logo replaces the
// fade from black and as much of the rest as it has shown. Shown for longer than fade-in and hold,
// the first frame is already one frame into the fade-out.
constexpr float kOneFrameOut = (1 - 1.0f / 60) * (1 - 1.0f / 60);
INSTANTIATE_TEST_SUITE_P(ShownBefore, LogoHandover,
                         ::testing::Values(Handover{0, 0, true, 3.5f}, Handover{0.4f, 1 - 0.6f * 0.6f, false, 0.6f + 1 + 1},
                                           Handover{1.5f, 1, false, 0.5f + 1}, Handover{5, kOneFrameOut, false, 1}));

} // namespace
} // namespace Orvane
