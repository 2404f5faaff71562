// The real start-up scenes hand over to the field: the logo, the in-game start-up, GameReady, and the
// careful bot from --autoplay playing the first start's tutorial and clearing the first day through the HUD.
#include <gtest/gtest.h>

#include "app/Startup.h"
#include "core/SceneControllManager.h"
#include "gameplay/GameController.h"
#include "gameplay/GameRecorder.h"
#include "gameplay/InGameField.h"
#include "gameplay/MainUI.h"
#include "platform/device/Reachability.h"
#include "app/AppOptions.h"
#include "platform/input/Input.h"
#include "platform/sdk/ads/HouseAds.h"
#include "platform/sdk/analytics/LocalAnalytics.h"
#include "platform/sdk/social/SocialSdk.h"
#include "platform/storage/StoragePaths.h"
#include "platform/ui/UISystem.h"
#include "popups/TutorialPopUp.h"
#include "save/OffLineDataManager.h"
#include "save/OptionDataManager.h"
#include "scenes/StartupScenes.h"
#include "support/GameStartupFixture.h"

namespace Orvane {
namespace {

// Runs the whole start-up with the bot chosen through the options, as a command line would. The
// scene callback builds the field first and then the tutorial popup, which the bot has to get
// through before it can clear a day.
class StartupIntegration : public Testing::GameStartupTest {
protected:
    void SetUp() override {
        GameStartupTest::SetUp();
        AppOptions options;
        options.autoplay = "careful";
        Boot(options, [](Scene& s) {
            InGameField::Build(s);
            TutorialPopUp::Create(nullptr);
        });
    }
};

TEST_F(StartupIntegration, InGameStartUpCallsGameReadyAndTheBotClearsADay) {
    bool ready = false;
    // Gives the start-up 3600 frames. The HUD does not exist during the earlier scenes, so each
    // pointer is tested before the next is used.
    for (int i = 0; i < 60 * 60 && !ready; ++i) {
        StepFrames(1);
        MainUI* hud = MainUI::Instance();
        ready = hud && hud->GameReadyGroup() && hud->GameReadyGroup()->ActiveInHierarchy();
    }
    ASSERT_TRUE(ready) << "the ready screen never showed";
    GameController* gc = GameController::Instance();
    ASSERT_NE(gc, nullptr);
    bool cleared = false;
    // A second budget of 3600 frames, ended by the saved pass count rather than by anything on
    // screen.
    for (int i = 0; i < 60 * 60 && !cleared; ++i) {
        StepFrames(1);
        cleared = OffLineDataManager::Instance()->PlayGameData()->GamePassCount() >= 1;
    }
    EXPECT_TRUE(cleared);
    EXPECT_TRUE(OffLineDataManager::Instance()->PlayGameData()->IsTutorialComplete());
    // An empty list is accepted and also keeps front() from being called on it; a recorded first
    // game must have ended in a clear.
    EXPECT_TRUE(GameRecorder::Games().empty() || GameRecorder::Games().front().outcome == "clear");
}

} // namespace
} // namespace Orvane
