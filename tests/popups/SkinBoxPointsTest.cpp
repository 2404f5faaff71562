// Where the running game opens the skin box, by the remote "char_get_opentype" value: with 0 the
// result popups open it on their way out and a new game does not; with any other value only a new
// game does, before the player's character is made.
#include <gtest/gtest.h>

#include "app/App.h"
#include "app/GameWiring.h"
#include "gameplay/GameController.h"
#include "core/GameContext.h"
#include "gameplay/GameFlow.h"
#include "gameplay/MainUI.h"
#include "popups/GameOverPopUp.h"
#include "popups/SkinBoxPopUp.h"
#include "services/ADManager.h"
#include "support/GameStartupFixture.h"

namespace Orvane {
namespace {

constexpr int kQueuedSkin = 4;

class SkinBoxPoints : public Testing::GameStartupTest {
protected:
    void SetUp() override {
        GameStartupTest::SetUp();
        AppOptions options;
        options.crowd = 12;
        NoticeAnsweredEarlier();
        InstallGame(*game);
        Boot(options, game->Hooks().buildInGameField);
        ASSERT_TRUE(RunUntil([&] { return ReadyShown(); }, 20));
        StepSeconds(2);
        gc = GameController::Instance();
        box = SkinGetPopUp::Instance();
        ASSERT_TRUE(gc && box);
        // Whatever the first start queued is worked off first.
        box->OpenSkinBox({});
        for (int i = 0; i < 10 && box->IsOpen(); ++i) {
            ASSERT_TRUE(RunUntil([&] { return !box->IsOpen() || box->ExitEnabled(); }, 10));
            if (box->IsOpen()) box->OnClickClose();
            StepSeconds(0.3);
        }
        ASSERT_FALSE(box->IsOpen());
    }
    bool ReadyShown() {
        MainUI* m = MainUI::Instance();
        return m && m->GameReadyGroup() && m->GameReadyGroup()->ActiveInHierarchy() && GameController::Instance() &&
               !GameController::Instance()->IsOpening();
    }
    // The box shows the queued skin; its exit lets the flow go on.
    void ExitTheBox() {
        ASSERT_TRUE(RunUntil([&] { return box->ExitEnabled(); }, 5));
        EXPECT_EQ(box->CurrentData(), kQueuedSkin);
        box->OnClickClose();
        StepFrames(1);
        EXPECT_FALSE(box->IsOpen());
    }
    void GoHomeFromGameOver() {
        ADManager::Instance()->ADAppearCount(0);  // no interstitial on the way home
        GameContext::Current().Flow().OpenGameOverPopUp(1);
        GameOverPopUp* over = GameOverPopUp::Instance();
        ASSERT_TRUE(RunUntil([&] { return over->HomeEnabled(); }, 10));
        over->OnClickGoHome();
        StepSeconds(0.5);
    }

    GameController* gc = nullptr;
    SkinGetPopUp* box = nullptr;
};

TEST_F(SkinBoxPoints, OpenTypeZeroOpensTheBoxOnTheWayHomeAndNotAtTheNewGame) {
    gc->SkinBoxOpenType(0);
    box->GetSkin(kQueuedSkin);
    gc->GameReady();
    StepFrames(2);
    EXPECT_FALSE(box->IsOpen()) << "a new game goes straight to the ready screen";
    ASSERT_TRUE(RunUntil([&] { return ReadyShown(); }, 10));

    GoHomeFromGameOver();
    EXPECT_TRUE(box->IsOpen());
    EXPECT_FALSE(gc->IsOpening()) << "the new game waits for the box";
    ExitTheBox();
    EXPECT_TRUE(gc->IsOpening()) << "then the new game begins";
    EXPECT_TRUE(box->Queue().empty());
}

TEST_F(SkinBoxPoints, OtherOpenTypesOpenTheBoxAtTheNewGameOnly) {
    gc->SkinBoxOpenType(1);
    box->GetSkin(kQueuedSkin);
    gc->GameReady();
    StepFrames(2);
    EXPECT_TRUE(box->IsOpen());
    EXPECT_FALSE(gc->IsOpening()) << "the character is made once the box is closed";
    ExitTheBox();
    EXPECT_TRUE(gc->IsOpening());
    ASSERT_TRUE(RunUntil([&] { return ReadyShown(); }, 10));

    // The result popup goes straight on; the new game it starts is what opens the box.
    box->GetSkin(kQueuedSkin + 1);
    GoHomeFromGameOver();
    EXPECT_TRUE(box->IsOpen());
    EXPECT_EQ(box->CurrentData(), kQueuedSkin + 1);
}

} // namespace
} // namespace Orvane
