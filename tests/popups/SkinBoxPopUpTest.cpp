/*
 * Plays the skin box popup through its own calls, button presses and the back key, stepping the
 * engine frame by frame against a simulated ad network. Skins enter the box's queue by hand or
 * through a completed mission; OpenSkinBox then shows them one at a time, and a skin leaves the
 * stage by a watched rewarded ad or by the exit. The completion given to OpenSkinBox runs after
 * the last skin, or at once when none is waiting. Results are read from the popup's getters, the
 * saved skin record, the analytics log and the completions, so StartAds must run before a test
 * taps the ad button.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "core/SceneBase.h"
#include "data/CSVDataManager.h"
#include "core/GameContext.h"
#include "gameplay/InGameField.h"
#include "gameplay/RunnerAnimations.h"
#include "platform/input/Input.h"
#include "platform/anim/Animator.h"
#include "platform/sdk/ads/HouseAds.h"
#include "platform/sdk/analytics/LocalAnalytics.h"
#include "platform/storage/StoragePaths.h"
#include "platform/ui/Button.h"
#include "popups/PopupFlow.h"
#include "popups/ResultPopups.h"
#include "popups/SkinBoxPopUp.h"
#include "save/OffLineDataManager.h"
#include "services/ADManager.h"
#include "services/AnalyticsManager.h"
#include "support/GameStartupFixture.h"
#include "support/AnalyticsLog.h"
#include "popups/dialogs/MessageBox.h"
#include "save/GameSaves.h"

namespace Orvane {
namespace {

constexpr int kGoalSkin = 4;      // the first goal mission's skin (GamePass 4)
constexpr int kLostGameSkin = 5;  // the first lost game's (GameOut 1)
constexpr int kFemaleSkin = 2;
constexpr int kMaleSkin = 7;

// The game's flow with a skin store that only records being closed and opened.
struct StoreWatch : PopupFlow {
    // Set by hand in a test to say whether a store is on screen; the two calls below keep it in
    // step when the box closes or reopens the store.
    bool storeOpen = false;
    // One log in order of time. Tests push "done" from the completion into the same vector, so a
    // single comparison proves the order of close, completion and reopening.
    std::vector<std::string> calls;
    bool IsSkinStoreOpen() override { return storeOpen; }
    void CloseSkinStore() override {
        storeOpen = false;
        calls.push_back("close");
    }
    void OpenSkinStore() override {
        storeOpen = true;
        calls.push_back("open");
    }
};

class SkinBox : public Testing::PlainInGameTest {
protected:
    StoreWatch store;

    void SetUp() override {
        PlainInGameTest::SetUp();
        // Window events stay out, so the back keys in these tests are the ones sent with
        // Input::BackKey.
        input.PollWindowEvents(false);
        E().AddSubsystem(&input);
        // Set before any record is loaded, so that saves land in this test's own folder; the
        // analytics log goes there too, where Events reads it.
        StoragePaths::SetRootOverride(DataDir());
        LocalAnalytics::Settings s;
        s.logPath = DataDir() + "/analytics.jsonl";
        LocalAnalytics::Configure(s);
        CSVDataManager::Instance()->DefaultLoadCSVData();
        CSVDataManager::Instance()->LoadCSVData(false, nullptr);
        InGameField::RegisterTemplates();
        // The records are loaded before GrantFirstSkins changes them. Skin 1 being worn is what
        // lets a test check that taking skin 4 does not put it on.
        OffLineDataManager::Instance()->LoadGameData();
        OffLineDataManager::Instance()->LoadSkinData();
        OffLineDataManager::Instance()->GrantFirstSkins();  // as the first start does: skin 1 worn
        AnalyticsManager::Instance()->Init();
        messageBox = MessageBox::Create();
        box = SkinGetPopUp::Create(nullptr);
    }
    void TearDown() override {
        // The engine was given the address of a fixture member, so that member is unregistered
        // before the fixture is destroyed.
        E().RemoveSubsystem(&input);
        EngineTest::TearDown();
        // Lifted last, so a save made while the engine shuts down would still go to the test's
        // folder.
        StoragePaths::SetRootOverride("");
    }
    // The ad network as the game would find it; `fill` false: every ad fails to load.
    void StartAds(bool fill = true) {
        // The behaviour is configured before Init and the requests, because it decides how the
        // loads end. The waits give the network time to start and then the loads time to succeed
        // or fail.
        HouseAds::Settings s;
        s.behaviour = fill ? HouseAds::Behaviour::Fill : HouseAds::Behaviour::NoFill;
        HouseAds::Configure(s);
        ads = ADManager::Instance();
        ads->Init();
        StepSeconds(0.5);
        ads->RequestAll();
        StepSeconds(1);
    }
    // A player's tap: only on a button that is on screen.
    static void Tap(GameObject* button) {
        // A failed assertion returns from Tap only, not from the calling test. Being active is
        // also not the same as reacting: the exit is active while it is still invisible and
        // refuses presses.
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->ActiveInHierarchy());
        button->GetComponent<Button>()->Press();
    }
    // The predicate is checked before each frame and once more after the last, so a condition that
    // already holds costs no frame and the scene stays at the moment it came true.
    bool WaitFor(const std::function<bool()>& pred, double seconds) {
        for (double t = 0; t < seconds; t += kFrame) {
            if (pred()) return true;
            StepFrames(1);
        }
        return pred();
    }
    // The counter is captured by reference, so the variable must live as long as the box may still
    // run the completion.
    std::function<void()> Counter(int& n) {
        return [&n] { ++n; };
    }
    std::vector<nlohmann::json> Events(const std::string& name) {
        return Testing::AnalyticsEventsNamed(DataDir() + "/analytics.jsonl", name);
    }
    // Fetched anew on each call, because a test may reload the records and a pointer kept from
    // before could be out of date.
    LocalSkinData* Skins() { return OffLineDataManager::Instance()->SkinData(); }
    // Needs a rewarded ad on screen. It waits half a second past the configured length so the
    // reward is earned before the close, then gives the popup time to react.
    void WatchRewardedToTheEnd() {
        ASSERT_NE(HouseAds::Current(), nullptr);
        ASSERT_EQ(HouseAds::Current()->kind, HouseAds::FullScreenKind::Rewarded);
        StepSeconds(HouseAds::CurrentSettings().rewardedDuration + 0.5);
        HouseAds::PressClose();
        StepSeconds(0.5);
    }

    ADManager* ads = nullptr;
    SkinGetPopUp* box = nullptr;
    MessageBox* messageBox = nullptr;
    InputSystem input;
};

TEST_F(SkinBox, ACompletedMissionsSkinIsOfferedAndTakenForAWatchedAdAndStaysOwnedAfterARestart) {
    StartAds();
    LocalGameData* game = OffLineDataManager::Instance()->PlayGameData();
    // Raising the goal counter to 4 completes the mission of skin 4, and that alone queues the
    // skin; the test makes no GetSkin call on the box.
    game->GamePassCount(4);
    EXPECT_EQ(box->Queue(), std::vector<int>{kGoalSkin}) << "the mission queued its skin";
    EXPECT_FALSE(box->IsOpen()) << "queueing shows nothing by itself";
    int done = 0;
    box->OpenSkinBox(Counter(done));
    StepSeconds(0.3);
    EXPECT_TRUE(box->IsOpen());
    EXPECT_TRUE(box->BoxShown()) << "the gift box opens first";
    EXPECT_FALSE(box->ButtonsShown());
    ASSERT_TRUE(WaitFor([&] { return box->ButtonsShown(); }, 3));
    EXPECT_FALSE(box->BoxShown());
    EXPECT_EQ(box->CurrentData(), kGoalSkin);
    EXPECT_NE(box->Character(), nullptr) << "the won model is on the stage";
    EXPECT_FALSE(box->ShownName().empty());
    Tap(box->GetButton());
    WatchRewardedToTheEnd();
    // The ad was taken for the last queued skin, so the box closes and completes without a press
    // on the exit.
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(box->IsOpen());
    EXPECT_TRUE(Skins()->IsGetSkin(kGoalSkin));
    EXPECT_NE(Skins()->CurrentSkinIndex(), kGoalSkin) << "taking a skin does not put it on";
    auto got = Events("character_get");
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0]["parameters"]["index"], kGoalSkin);
    // Three seconds outlast the exit's 1.5 s delay and 0.3 s fade, so a leftover timer that
    // finished the box again would show up as a second run.
    StepSeconds(3);
    EXPECT_EQ(done, 1) << "the completion runs once";

    // The records in memory are replaced by those in the files, so the last check passes only if
    // taking the skin also saved it.
    GameContext::Current().Saves().ReopenRecords();
    OffLineDataManager::Instance()->LoadSkinData();
    EXPECT_TRUE(Skins()->IsGetSkin(kGoalSkin)) << "the owned skin was saved";
}

TEST_F(SkinBox, NothingWaitingRunsTheCompletionAtOnceThroughTheGameFlowHook) {
    StartAds();
    ResultPopups::Build(nullptr);  // the game's wiring: it also builds the one skin box
    // Build makes another box besides the one from SetUp, so this test works with Instance() and
    // not with the fixture's pointer.
    SkinGetPopUp* wired = SkinGetPopUp::Instance();
    ASSERT_NE(wired, nullptr);
    int done = 0;
    GameContext::Current().Flow().OpenSkinBox(Counter(done));
    EXPECT_EQ(done, 1) << "at once, without a frame";
    EXPECT_FALSE(wired->IsOpen());
    StepSeconds(1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(HouseAds::Current(), nullptr);
}

TEST_F(SkinBox, AnAdClosedEarlyGrantsNothingAndTheExitStillGoesOn) {
    StartAds();
    box->GetSkin(kGoalSkin);
    // The box's queue and the skin record are separate. This mark in the record is what the
    // IsMissionComplete and IsRedDot checks at the end depend on.
    Skins()->MissionComplete(kGoalSkin);
    int done = 0;
    box->OpenSkinBox(Counter(done));
    ASSERT_TRUE(WaitFor([&] { return box->ButtonsShown(); }, 3));
    Tap(box->GetButton());
    ASSERT_NE(HouseAds::Current(), nullptr);
    StepSeconds(1);
    HouseAds::PressClose();  // before the reward
    StepSeconds(0.5);
    EXPECT_FALSE(Skins()->IsGetSkin(kGoalSkin));
    EXPECT_TRUE(box->IsOpen()) << "the offer stays";
    EXPECT_TRUE(box->ButtonsShown());
    EXPECT_EQ(done, 0);
    ASSERT_TRUE(WaitFor([&] { return box->ExitEnabled(); }, 3));
    Tap(box->ExitButton());
    // The completion hangs on leaving the box, not on a grant: it runs although skin 4 was never
    // taken.
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(box->IsOpen());
    EXPECT_TRUE(Skins()->IsMissionComplete(kGoalSkin));
    EXPECT_FALSE(Skins()->IsGetSkin(kGoalSkin));
    EXPECT_TRUE(Skins()->IsRedDot()) << "the store keeps offering it";
    EXPECT_TRUE(Events("character_get").empty());
}

TEST_F(SkinBox, NoAdToShowSaysSoInTheMessageBoxAndKeepsTheOfferUntilTheExit) {
    StartAds(false);
    box->GetSkin(kGoalSkin);
    int done = 0;
    box->OpenSkinBox(Counter(done));
    ASSERT_TRUE(WaitFor([&] { return box->ButtonsShown(); }, 3));
    Tap(box->GetButton());
    MessageBox* msg = MessageBox::Instance();
    ASSERT_TRUE(WaitFor([&] { return msg->IsShowing(); }, 1));
    EXPECT_EQ(msg->CurrentMessage().Msg, "Nothing To Show AD!");
    EXPECT_EQ(HouseAds::Current(), nullptr);
    // Confirming answers the message only. The offer behind it must stay open and the completion
    // must still wait.
    msg->ClickConfirmBtn();
    StepSeconds(0.5);
    EXPECT_TRUE(box->IsOpen());
    EXPECT_FALSE(Skins()->IsGetSkin(kGoalSkin));
    EXPECT_EQ(done, 0);
    ASSERT_TRUE(WaitFor([&] { return box->ExitEnabled(); }, 3));
    Tap(box->ExitButton());
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(Skins()->IsGetSkin(kGoalSkin));
}

TEST_F(SkinBox, TheExitIgnoresTapsUntilItHasFadedIn) {
    StartAds();
    box->GetSkin(kGoalSkin);
    int done = 0;
    box->OpenSkinBox(Counter(done));
    ASSERT_TRUE(WaitFor([&] { return box->ButtonsShown(); }, 3));
    EXPECT_EQ(box->ExitAlpha(), 0.0f);
    // Counted from the moment the buttons show: at 1.0 s the 1.5 s delay is still running, and at
    // 2.0 s both delay and fade, 1.8 s together, are over.
    StepSeconds(1.0);
    Tap(box->ExitButton());
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(box->IsOpen()) << "1.5 s delay plus 0.3 s fade before the exit reacts";
    StepSeconds(1.0);
    EXPECT_TRUE(box->ExitEnabled());
    EXPECT_FLOAT_EQ(box->ExitAlpha(), 1.0f);
    Tap(box->ExitButton());
    EXPECT_EQ(done, 1);
}

TEST_F(SkinBox, QueuedSkinsShowOneAfterAnotherInOrderAndTheCompletionRunsOnceAfterTheLast) {
    StartAds();
    // Four calls leave three entries: the second request for skin 4 is dropped and the first keeps
    // its place at the front.
    for (int s : {kGoalSkin, kLostGameSkin, kMaleSkin, kGoalSkin}) box->GetSkin(s);
    EXPECT_EQ(box->Queue(), (std::vector<int>{kGoalSkin, kLostGameSkin, kMaleSkin})) << "no duplicates";
    int done = 0;
    box->OpenSkinBox(Counter(done));
    std::vector<int> shown;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(WaitFor([&] { return box->ExitEnabled(); }, 5));
        // Read before the tap, since the tap moves the box on to the next skin.
        shown.push_back(box->CurrentData());
        EXPECT_EQ(done, 0);
        Tap(box->ExitButton());
        // Only the first two exits have a successor. At 0.05 s the 0.1 s pause is still running;
        // at 0.30 s the next gift box must be up.
        if (i < 2) {
            EXPECT_TRUE(box->IsOpen()) << "the panel stays for the next skin";
            StepSeconds(0.05);
            EXPECT_FALSE(box->BoxShown()) << "the next skin waits 0.1 s, then the panel scales in again";
            StepSeconds(0.25);
            EXPECT_TRUE(box->BoxShown());
        }
    }
    EXPECT_EQ(shown, (std::vector<int>{kGoalSkin, kLostGameSkin, kMaleSkin}));
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(box->IsOpen());
    EXPECT_TRUE(box->Queue().empty());
}

TEST_F(SkinBox, AfterAWatchedAdTheNextSkinComesWithoutWaitingForTheExit) {
    StartAds();
    box->GetSkin(kGoalSkin);
    box->GetSkin(kLostGameSkin);
    int done = 0;
    box->OpenSkinBox(Counter(done));
    ASSERT_TRUE(WaitFor([&] { return box->ButtonsShown(); }, 3));
    // The ad button is pressed while the exit is still disabled, which shows that moving on after
    // an ad does not depend on the exit.
    EXPECT_FALSE(box->ExitEnabled());
    Tap(box->GetButton());
    WatchRewardedToTheEnd();
    EXPECT_TRUE(Skins()->IsGetSkin(kGoalSkin));
    EXPECT_EQ(box->CurrentData(), kLostGameSkin);
    EXPECT_TRUE(box->IsOpen());
    ASSERT_TRUE(WaitFor([&] { return box->ButtonsShown(); }, 3));
    EXPECT_FALSE(box->ExitEnabled()) << "the next skin's exit fades in again";
    ASSERT_TRUE(WaitFor([&] { return box->ExitEnabled(); }, 3));
    Tap(box->ExitButton());
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(Skins()->IsGetSkin(kLostGameSkin));
}

TEST_F(SkinBox, AnOpenSkinStoreIsClosedForTheBoxAndReopenedAfterTheCompletion) {
    StartAds();
    // From here the box reaches the store through StoreWatch, so this has to come before
    // OpenSkinBox.
    game->Context().Flow(store);
    bool& storeOpen = store.storeOpen;
    std::vector<std::string>& calls = store.calls;
    storeOpen = true;
    box->GetSkin(kGoalSkin);
    box->GetSkin(kLostGameSkin);
    box->OpenSkinBox([&] { calls.push_back("done"); });
    // The store is closed inside the OpenSkinBox call, before a frame has passed.
    EXPECT_EQ(calls, std::vector<std::string>{"close"});
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(WaitFor([&] { return box->ExitEnabled(); }, 5));
        Tap(box->ExitButton());
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"close", "done", "open"}))
        << "the store was open when the box began, so it comes back after the last skin";
    EXPECT_TRUE(storeOpen);

    // Without a store on screen nothing is reopened.
    storeOpen = false;
    calls.clear();
    box->GetSkin(kMaleSkin);
    box->OpenSkinBox([&] { calls.push_back("done"); });
    ASSERT_TRUE(WaitFor([&] { return box->ExitEnabled(); }, 5));
    Tap(box->ExitButton());
    // The first run had closed a store. If the box still remembered that, an "open" would follow
    // "done" here.
    EXPECT_EQ(calls, std::vector<std::string>{"done"});
}

TEST_F(SkinBox, AFemaleSkinDancesWithTheFemaleControllerAndAMaleKeepsItsOwn) {
    StartAds();
    const auto& female = RunnerControllers::Female();
    const auto& male = RunnerControllers::Male();
    // The front() call on this list further down needs at least one entry.
    ASSERT_FALSE(female.win.empty());
    box->GetSkin(kFemaleSkin);
    box->GetSkin(kMaleSkin);
    // A null completion is allowed; the box shows its skins just the same.
    box->OpenSkinBox(nullptr);
    ASSERT_TRUE(WaitFor([&] { return box->ExitEnabled(); }, 5));
    ASSERT_EQ(box->CurrentData(), kFemaleSkin);
    Animator* a = box->Character()->GetComponentInChildren<Animator>(true);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Controller(), female.win.front());
    Tap(box->ExitButton());
    ASSERT_TRUE(WaitFor([&] { return box->ExitEnabled(); }, 5));
    ASSERT_EQ(box->CurrentData(), kMaleSkin);
    // Looked up again, because the earlier pointer belongs to the model shown for the previous
    // skin.
    a = box->Character()->GetComponentInChildren<Animator>(true);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Controller(), male.idle.front()) << "the model's own controller";
}

TEST_F(SkinBox, ASkinTakenElsewhereSinceItWasQueuedIsNotOfferedAgain) {
    StartAds();
    box->GetSkin(kGoalSkin);
    Skins()->MissionComplete(kGoalSkin);
    // On the skin record GetSkin makes the skin owned, while on the box it only queues it. Skin 4
    // is thus still queued but owned, and OpenSkinBox must skip it and complete at once.
    Skins()->GetSkin(kGoalSkin);  // e.g. in the store
    int done = 0;
    box->OpenSkinBox(Counter(done));
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(box->IsOpen());
}

TEST_F(SkinBox, ASecondBoxPointWhileSkinsShowRunsBothCompletionsOnceEach) {
    StartAds();
    box->GetSkin(kGoalSkin);
    std::vector<std::string> calls;
    box->OpenSkinBox([&] { calls.push_back("first"); });
    StepSeconds(0.5);
    // Queued while the first skin is on show, so the second OpenSkinBox call joins a running
    // sequence instead of starting one.
    box->GetSkin(kLostGameSkin);
    box->OpenSkinBox([&] { calls.push_back("second"); });
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(WaitFor([&] { return box->ExitEnabled(); }, 5));
        Tap(box->ExitButton());
    }
    // This proves the order and the single run of each completion, not the moment at which either
    // ran.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    // A stale completion is not run again by a later, empty box point.
    box->OpenSkinBox(nullptr);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(SkinBox, TheBackKeyDoesWhatTheExitDoesAndNeverAsksToQuit) {
    StartAds();
    box->GetSkin(kGoalSkin);
    box->GetSkin(kLostGameSkin);
    int done = 0;
    box->OpenSkinBox(Counter(done));
    // While the box still opens, the back key is taken by the box and does nothing, like the exit.
    ASSERT_TRUE(WaitFor([&] { return box->ButtonsShown(); }, 5));
    Input::BackKey();
    StepFrames(2);
    EXPECT_TRUE(box->IsOpen());
    EXPECT_EQ(box->CurrentData(), kGoalSkin);
    EXPECT_FALSE(messageBox->IsShowing()) << "no question to quit";
    // Once the exit works, the back key passes on to the next skin, then closes the box.
    ASSERT_TRUE(WaitFor([&] { return box->ExitEnabled(); }, 5));
    Input::BackKey();
    StepFrames(2);
    // Both conditions are needed: the exit alone could still be enabled from skin 4, and skin 5
    // must first fade in an exit of its own.
    ASSERT_TRUE(WaitFor([&] { return box->CurrentData() == kLostGameSkin && box->ExitEnabled(); }, 6));
    EXPECT_EQ(done, 0);
    Input::BackKey();
    StepFrames(2);
    EXPECT_FALSE(box->IsOpen());
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(messageBox->IsShowing()) << "no question to quit";
    EXPECT_FALSE(Skins()->IsGetSkin(kGoalSkin));
    EXPECT_FALSE(Skins()->IsGetSkin(kLostGameSkin));
}

} // namespace
} // namespace Orvane
