/*
 * Builds the option popups on top of the plain in-game scene and drives them with pointer events
 * at the centre of an object's rectangle. Set-up goes from data tables and saved options to
 * screen, interface and audio, and builds the popups last; two frames then pass before the test
 * body begins.
 */
#include "support/OptionPopupsFixture.h"

#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "data/CSVDataManager.h"
#include "platform/input/Screen.h"
#include "platform/sdk/analytics/LocalAnalytics.h"
#include "platform/sdk/notifications/LocalNotifications.h"
#include "platform/storage/StoragePaths.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIBuilder.h"
#include "save/OffLineDataManager.h"
#include "save/OptionDataManager.h"
#include "scenes/StartupScenes.h"
#include "services/NotificationManager.h"
#include "popups/options/OptionPopups.h"

namespace Orvane::Testing {

void OptionPopupsTest::SetUp() {
    PlainInGameTest::SetUp();
    StoragePaths::SetRootOverride(DataDir());
    LocalNotifications::Reset();
    LocalNotifications::Configure({});
    CSVDataManager::Instance()->ResetForTests();
    CSVDataManager::Instance()->DefaultLoadCSVData();
    CSVDataManager::Instance()->LoadCSVData(false);
    OptionDataManager::Instance()->LoadOptionData();
    OffLineDataManager::Instance()->LoadGameData();
    OffLineDataManager::Instance()->LoadSkinData();
    Screen::Reset();
    Screen::SetSize(540, 960);
    ui = std::make_unique<UISystem>();
    wav = DataDir() + "/mix.wav";
    audio = AudioSystem::Create(AudioBackendKind::File, wav);
    SoundManager::Instance()->Initialize();
    SoundManager::Instance()->LoadDefaultSound();
    UIBuilder::EventSystemObject();
    StartupScenes::CreateDialogs();
    NotificationManager::Instance();
    LocalNotifications::Start();
    OptionPopups::Build(nullptr);
    StepFrames(2);
}

void OptionPopupsTest::TearDown() {
    audio.reset();
    ui.reset();
    // This calls the engine fixture's tear-down directly, so `game` is not reset here and goes
    // when the fixture object is destroyed.
    EngineTest::TearDown();
    LocalNotifications::Reset();
    StoragePaths::SetRootOverride("");
}

void OptionPopupsTest::Tap(GameObject* button) {
    // A failed assertion returns from this function alone; the calling test runs on unless it
    // checks for the failure itself.
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->ActiveInHierarchy()) << button->Name() << " is not on screen";
    EventSystem* es = EventSystem::Current();
    ASSERT_NE(es, nullptr);
    Vector2 p = button->GetComponent<RectTransform>()->WorldRect().Center();
    // Press and release share one pointer id and one position, so they make a single tap with no
    // drag in between.
    es->QueuePointer(3, PointerPhase::Began, p);
    es->QueuePointer(3, PointerPhase::Ended, p);
    StepFrames(2);
}

GameObject* OptionPopupsTest::HitAt(GameObject* target) {
    EventSystem* es = EventSystem::Current();
    std::vector<RaycastResult> hits;
    es->RaycastAll(target->GetComponent<RectTransform>()->WorldRect().Center(), hits);
    // The first hit is returned unfiltered: it may be a child of `target` or something covering
    // it, and it is null when nothing is hit there.
    return hits.empty() ? nullptr : hits.front().gameObject;
}

} // namespace Orvane::Testing
