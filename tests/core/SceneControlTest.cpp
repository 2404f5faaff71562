/*
 * Drives scene changes, the back key, popup stacking and fades through a running engine. The
 * fixture declares which type has which scene name, registers a builder for each, and loads Logo,
 * so tests begin there with a TestScene as the scene's controller. A key press or a load needs
 * stepped frames to finish, which is why tests step before reading most results. Questions to the
 * player go to SceneServicesLog, which records them instead of showing anything.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/FadeInOut.h"
#include "core/GameContext.h"
#include "core/GameManager.h"
#include "core/SceneBase.h"
#include "core/SceneControllManager.h"
#include "core/SceneLoader.h"
#include "core/SortingLayerController.h"
#include "core/ISceneServices.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/SortingLayer.h"
#include "support/EngineFixture.h"
#include "support/RunServices.h"
#include "support/TestLanguage.h"

namespace Orvane {
namespace {

struct TestScene : SceneBase {
    TestScene(const char* name, SceneType t) : SceneBase(name, t) {}
    std::vector<float> progress;
    // Shared by all instances because the leaving scene's object is gone once the load is done;
    // its own progress could no longer be read.
    static inline std::vector<float> allProgress;
    void NextSceneProgress(float p) override {
        progress.push_back(p);
        allProgress.push_back(p);
    }
};

// The scene services as a scene controller sees them: the questions asked and a loading block to raise.
struct SceneServicesLog : ISceneServices {
    int asked = 0;
    std::string askedText;
    // Kept unrun, so a test can play the player's consent when it chooses; empty until AskQuit is
    // called.
    std::function<void()> confirm;
    bool blocked = false;
    void AskQuit(const std::string& text, std::function<void()> onConfirm) override {
        ++asked;
        askedText = text;
        confirm = std::move(onConfirm);
    }
    bool LoadingBlockShown() override { return blocked; }
    void SceneGone() override {}
};

class SceneControl : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        context.Language(language);
        context.SceneServices(scenes);
        input.PollWindowEvents(false);
        E().AddSubsystem(&input);
        // Declarations are static and would carry over from the previous test. Main is left
        // undeclared, which the empty-name check relies on.
        SceneControllManager::ClearDeclarations();
        SceneControllManager::Declare({SceneType::Logo, "Logo"});
        SceneControllManager::Declare({SceneType::Title, "Title"});
        SceneControllManager::Declare({SceneType::Ingame, "InGame"});
        SceneControllManager::Declare({SceneType::Loading, "Loading"});
        // The builder runs after this loop has ended, so it takes its own copies of name and type.
        for (auto [name, type] : {std::pair{"Logo", SceneType::Logo}, std::pair{"InGame", SceneType::Ingame},
                                  std::pair{"Loading", SceneType::Loading}, std::pair{"Title", SceneType::Title}})
            SceneManager::Register(name, [name = std::string(name), type = type](Scene&) {
                GameManager::Instance();  // the first scene brings the core up before its controller
                GameObject::Create(name + "Scene")->AddComponent<TestScene>(name.c_str(), type);
            });
        SceneManager::LoadScene("Logo");
        StepFrames(1);
    }
    void TearDown() override {
        // The engine was given the address of a fixture member, so it is taken out before the
        // engine is torn down and the member destroyed.
        E().RemoveSubsystem(&input);
        EngineTest::TearDown();
    }
    GameContext context;
    Testing::RunServices services{context};
    Testing::TestLanguage language;
    SceneServicesLog scenes;
    InputSystem input;
    SceneControllManager* Ctr() { return GameManager::SceneCtr(); }
};

TEST_F(SceneControl, StartsInTheLogoSceneAndTracksLoadingAsNotGeneral) {
    EXPECT_EQ(Ctr()->CurrentScene(), SceneType::Logo);
    EXPECT_EQ(Ctr()->PrevScene(), SceneType::Logo);
    EXPECT_EQ(Ctr()->PrevGeneralScene(), SceneType::Logo);
    EXPECT_EQ(Ctr()->NextSceneType(), SceneType::None);
    Ctr()->LoadScene(SceneType::Loading, false, LoadSceneMode::Single);
    EXPECT_FALSE(Ctr()->IsGeneralScene());
    StepFrames(1);
    Ctr()->LoadScene(SceneType::Ingame, false, LoadSceneMode::Single);
    StepFrames(1);
    // The path is Logo, Loading, Ingame. The previous scene is therefore Loading, while the
    // previous general one skips it and stays Logo.
    EXPECT_EQ(Ctr()->PrevScene(), SceneType::Loading);
    EXPECT_EQ(Ctr()->PrevGeneralScene(), SceneType::Logo);
    EXPECT_TRUE(Ctr()->IsGeneralScene());
    EXPECT_EQ(Ctr()->GetSceneType("Nowhere"), SceneType::None);
    EXPECT_EQ(Ctr()->GetSceneName(SceneType::Main), "");
}

TEST_F(SceneControl, StepwiseLoadReportsProgressToTheLeavingSceneEndingWithOne) {
    TestScene* logo = Ctr()->GetScene<TestScene>();
    ASSERT_NE(logo, nullptr);
    TestScene::allProgress.clear();
    Ctr()->LoadScene(SceneType::Ingame, true, LoadSceneMode::Single);
    StepSeconds(1);
    const std::vector<float>& seen = TestScene::allProgress;
    ASSERT_FALSE(seen.empty());
    // Progress may come in any number of steps, but the leaving scene must hear a final 1.
    EXPECT_FLOAT_EQ(seen.back(), 1.0f);
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "InGame");
    EXPECT_EQ(Ctr()->GetSceneUseCount(SceneType::Ingame), 1);
}

TEST_F(SceneControl, FirstControllerRegisteredUnderANameWins) {
    TestScene* logo = Ctr()->GetScene<TestScene>();
    // Progress is delivered by scene name, and this controller claims one already taken, so it
    // must get nothing.
    auto* second = GameObject::Create("dup")->AddComponent<TestScene>("Logo", SceneType::Logo);
    Ctr()->ProgressExcute("Logo", 0.5f);
    EXPECT_EQ(logo->progress, (std::vector<float>{0.5f}));
    EXPECT_TRUE(second->progress.empty());
}

struct Popup : CommonBehaviour, IPopUp {
    bool closable = true;
    int closeRequests = 0;
    Component* PopUpComponent() override { return this; }
    // A refused request still counts. When it is accepted, the popup takes itself off the scene's
    // list before it is deactivated.
    void ClosePopUp(bool unconditional) override {
        ++closeRequests;
        if (closable || unconditional) {
            RemovePopUpIInterface();
            GetGameObject()->SetActive(false);
        }
    }
};

TEST_F(SceneControl, BackKeyClosesOnlyTheNewestPopupOrAsksToQuit) {
    language.rule = [](const std::string& key) { return "text of " + key; };
    SceneBase* scene = Ctr()->GetScene<SceneBase>();
    auto* a = GameObject::Create("a")->AddComponent<Popup>();
    auto* b = GameObject::Create("b")->AddComponent<Popup>();
    a->AddPopUpIInterface();
    b->AddPopUpIInterface();
    // A repeated add is ignored, so the count is 2 and one close is enough to remove b.
    b->AddPopUpIInterface();
    EXPECT_EQ(scene->PopUpCount(), 2);
    Input::BackKey();
    StepFrames(1);
    EXPECT_EQ(b->closeRequests, 1);
    EXPECT_EQ(a->closeRequests, 0);
    EXPECT_EQ(scene->PopUpCount(), 1);

    a->closable = false;  // like the game-over popup
    Input::BackKey();
    StepFrames(1);
    EXPECT_EQ(scene->PopUpCount(), 1);
    EXPECT_EQ(scenes.asked, 0) << "an ignoring popup swallows the key";
    // Empties the list even though a turns down ordinary requests; with no popup left, the next
    // back key reaches the quit question.
    scene->AllClosePopUp();
    EXPECT_EQ(scene->PopUpCount(), 0);

    Input::BackKey();
    StepFrames(1);
    EXPECT_EQ(scenes.asked, 1);
    EXPECT_EQ(scenes.askedText, "text of OPTION_LOG_OUT");
    scenes.confirm();
    EXPECT_TRUE(E().QuitRequested());
    EXPECT_EQ(E().ExitCode(), 0);
}

TEST_F(SceneControl, BackKeyIsIgnoredDuringAFadeALoadOrALoadingBlock) {
    auto* fade = GameObject::Create("fade")->AddComponent<FadeInOut>();
    fade->_fadeDurationTime = 0.5f;
    fade->FadeIn();
    Input::BackKey();
    StepFrames(1);
    EXPECT_EQ(scenes.asked, 0);
    // The 0.5 s fade ends within this second. The key pressed during it must be dropped, not held
    // back, or asked would be 1 at the next check.
    StepSeconds(1);
    EXPECT_FALSE(fade->IsFade());
    scenes.blocked = true;
    Input::BackKey();
    StepFrames(1);
    EXPECT_EQ(scenes.asked, 0);
    scenes.blocked = false;
    auto* loader = GameObject::Create("loader")->AddComponent<SceneLoader>();
    loader->_useLoadScene = true;  // and no next scene: loads nothing, still blocks
    loader->SceneLoad();
    EXPECT_TRUE(loader->IsSceneLoad());
    Input::BackKey();
    StepFrames(1);
    EXPECT_EQ(scenes.asked, 0);
    EXPECT_EQ(Ctr()->CurrentScene(), SceneType::Logo);
}

TEST_F(SceneControl, SortingOrdersStepAboveTheHighestOnTheLayer) {
    SceneBase* scene = Ctr()->GetScene<SceneBase>();
    // These serve just by their addresses, as keys for the entries, so no value is set.
    int x, y;
    // The result is the highest order on the layer plus 100, with 0 for an empty layer: 20 gives
    // 120, and 5 gives 105 once y is removed.
    EXPECT_EQ(scene->GetMaxSortingOrder(3), 100);
    scene->AddSortingLayerAndOrder(&x, 3, 5);
    scene->AddSortingLayerAndOrder(&y, 3, 20);
    scene->AddSortingLayerAndOrder(&y, 3, 50);  // first order stays
    EXPECT_EQ(scene->GetMaxSortingOrder(3), 120);
    scene->RemoveSortingLayerAndOrder(&y, 3);
    EXPECT_EQ(scene->GetMaxSortingOrder(3), 105);
}

TEST_F(SceneControl, EachNewPopupIsLiftedAboveEverythingOnItsLayer) {
    // The fields are filled in before the first frame step, when the controller lifts the canvas.
    // That step also records its order, so popups are made one at a time.
    auto makePopup = [](int innerOrder, bool fix) {
        GameObject* go = GameObject::Create("popup");
        Canvas* c = go->AddComponent<Canvas>();
        c->SortingOrder(innerOrder);
        auto* slc = go->AddComponent<SortingLayerController>();
        slc->_fixLayerAndOrder = fix;
        slc->_canvas.emplace_back(c);
        return c;
    };
    Canvas* first = makePopup(20, false);
    StepFrames(1);
    // Nothing is on the layer yet, so the base is 100, and the canvas's own 20 is added.
    EXPECT_EQ(first->SortingOrder(), 120);
    EXPECT_EQ(first->SortingLayerID(), SortingLayer::NameToID("Forward"));
    Canvas* second = makePopup(5, false);
    StepFrames(1);
    EXPECT_EQ(second->SortingOrder(), 225) << "100 above the first popup's 120, plus its own 5";
    Canvas* fixed = makePopup(7, true);
    StepFrames(1);
    // A fixed popup keeps its 7 and does not disturb the maximum, which stays at 225 + 100 = 325.
    EXPECT_EQ(fixed->SortingOrder(), 7);
    SceneBase* scene = Ctr()->GetScene<SceneBase>();
    EXPECT_EQ(scene->GetMaxSortingOrder(SortingLayer::NameToID("Forward")), 325);
}

TEST_F(SceneControl, FadeRunsItsActionsAndKeepsTheImageAfterFadeOut) {
    auto* fade = GameObject::Create("fade")->AddComponent<FadeInOut>();
    std::vector<std::string> log;
    bool shown = false;
    fade->_fadeImageShow = [&](bool s) { shown = s; };
    fade->_fadeOutStart.push_back([&] { log.push_back("outStart"); });
    fade->_fadeOutEnd.push_back([&] { log.push_back("outEnd"); });
    fade->_fadeDurationTime = 1.0f;
    fade->FadeOut();
    EXPECT_TRUE(fade->IsFade());
    StepSeconds(0.5);
    EXPECT_NEAR(fade->CurrentAlpha(), 0.5f, 0.05f);
    // Brings the total to 1.1 s, just past the 1 s fade, so the end action has run and the alpha
    // has reached 1.
    StepSeconds(0.6);
    EXPECT_EQ(log, (std::vector<std::string>{"outStart", "outEnd"}));
    EXPECT_TRUE(shown);
    EXPECT_FLOAT_EQ(fade->CurrentAlpha(), 1.0f);
    EXPECT_FALSE(fade->IsFade());
}

} // namespace
} // namespace Orvane
