// Sharing a screenshot with the store link, the rating popup, the tracking question and game services,
// driven through their buttons as a player would.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/SceneBase.h"
#include "data/CSVDataManager.h"
#include "localization/LanguageUtility.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/sdk/ads/HouseAds.h"
#include "platform/sdk/analytics/LocalAnalytics.h"
#include "platform/sdk/games/GameServices.h"
#include "platform/sdk/share/ShareSheet.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/StoragePaths.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UIBuilder.h"
#include "platform/ui/UISystem.h"
#include "save/OptionDataManager.h"
#include "services/ADManager.h"
#include "services/AnalyticsManager.h"
#include "services/AppTrackingTrnsparencyManager.h"
#include "services/GameServiceManager.h"
#include "popups/dialogs/RateAppPopup.h"
#include "services/ShareManager.h"
#include "popups/dialogs/TrackingConsentPopup.h"
#include "support/GameStartupFixture.h"
#include "support/TestLinks.h"
#include "ui/LoadingBlock.h"
#include "ui/TextLookup.h"
#include "support/Pictures.h"

namespace Orvane {
namespace {

// The link expected in the text of a share and among the opened links after a high rating.
const char* kStore = "https://www.embertide.games/store/android";

// Reads the file as raw bytes; one that cannot be opened gives an empty string.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Sets up what the tests share: a portrait screen, loaded tables and options, a UI with an event
// system, and running ads and analytics. Links the game opens are recorded in opened. No renderer
// is made here, so a test that needs pixels creates its own.
class Services : public Testing::PlainInGameTest {
protected:
    // The base class comes first because it makes the engine and the data folder. The storage root
    // is then pointed at that folder before options, analytics and ads start, so that what they
    // load and save belongs to this test.
    void SetUp() override {
        PlainInGameTest::SetUp();
        // The tests supply the input themselves, so window events are not polled.
        input.PollWindowEvents(false);
        E().AddSubsystem(&input);
        StoragePaths::SetRootOverride(DataDir());
        Screen::SetSize(1080, 1920);
        ShareSheet::Reset();
        GameServices::Reset();
        CSVDataManager::Instance()->DefaultLoadCSVData();
        CSVDataManager::Instance()->LoadCSVData(false, nullptr);
        OptionDataManager::Instance()->LoadOptionData();
        ui = std::make_unique<UISystem>();
        UISystem::EnsureEventSystem();
        AnalyticsManager::Instance()->Init();
        ADManager::Instance()->Init();
        // Lets the services finish starting up over some frames; the tests that look for log
        // entries depend on analytics being ready.
        StepSeconds(0.5);
        ASSERT_TRUE(AnalyticsManager::Instance()->IsInit());
        game->Context().Links(links);
    }
    // Undoes SetUp in order. Renderer and input leave the engine while it still exists, since
    // EngineTest::TearDown destroys it. The renderer itself is released only after the engine is
    // gone.
    void TearDown() override {
        if (render) E().RemoveSubsystem(render.get());
        ui.reset();
        ShareSheet::Reset();
        GameServices::Reset();
        E().RemoveSubsystem(&input);
        EngineTest::TearDown();
        render.reset();
        StoragePaths::SetRootOverride("");
        Screen::Reset();
    }
    // Taps a button in the middle, through the event system.
    void Tap(GameObject* button) {
        ASSERT_NE(button, nullptr);
        // Both phases are queued at the same point for the same pointer and handled in the one
        // frame stepped below, which makes a click without a drag.
        Vector2 p = button->GetComponent<RectTransform>()->WorldRect().Center();
        EventSystem::Current()->QueuePointer(7, PointerPhase::Began, p);
        EventSystem::Current()->QueuePointer(7, PointerPhase::Ended, p);
        StepFrames(1);
    }
    // Reads the log anew on each call, so events written since the last call are included. A log
    // that does not exist yet gives an empty list.
    std::vector<std::string> Events() {
        std::vector<std::string> out;
        std::ifstream in(DataDir() + "/state/analytics.jsonl");
        for (std::string l; std::getline(in, l);)
            out.push_back(l);
        return out;
    }
    // Searches the raw lines without parsing them, so the needle can be an event name or a piece
    // of JSON with its quotes, such as a key and its value.
    bool Logged(const std::string& needle) {
        for (const std::string& l : Events())
            if (l.find(needle) != std::string::npos) return true;
        return false;
    }
    // Uses the existing popup if there is one, so a test may open it again after closing it. The
    // wait lets it finish opening before a tap.
    RateAppPopup* OpenRating() {
        RateAppPopup* p = RateAppPopup::Instance() ? RateAppPopup::Instance() : RateAppPopup::Create(nullptr);
        p->Open();
        StepSeconds(0.3);
        return p;
    }

    std::unique_ptr<UISystem> ui;
    // Stays empty except in tests that draw; TearDown checks for that.
    std::unique_ptr<RenderSystem> render;
    InputSystem input;
    Testing::TestLinks links;
    // Refers to the list inside links, so it has to be declared after links: members are
    // initialised in the order of their declaration.
    std::vector<std::string>& opened = links.opened;
};

TEST_F(Services, ShareWritesAReadableScreenshotAndTheStoreLink) {
    RenderConfig cfg;
    // A small offscreen target is enough; the saved picture must have exactly this size.
    cfg.kind = RenderBackendKind::Offscreen;
    cfg.width = 180;
    cfg.height = 320;
    render = RenderSystem::Create(cfg);
    if (!render->Draws()) GTEST_SKIP() << "no offscreen GL context here";
    E().AddSubsystem(render.get());
    Camera* cam = GameObject::Create("Camera")->AddComponent<Camera>();
    cam->BackgroundColor(Color(1, 0, 0, 1));
    StepFrames(2);
    // Starts at -1 to tell three outcomes apart: -1 means the callback never ran, 0 that it
    // reported false and 1 that it reported true.
    int result = -1;
    ShareManager::Instance()->ShareScreenShotUsingShareSheet([&](bool ok) { result = ok; });
    StepFrames(3);
    ASSERT_EQ(result, 1);
    std::string png = ShareManager::Instance()->LastSharedImage();
    ASSERT_EQ(std::filesystem::path(png).parent_path(), std::filesystem::path(DataDir() + "/state/shared"));
    int w = 0, h = 0, n = 0;
    // The final 4 asks for four channels whatever the file holds, so px[0] is the red value of the
    // top-left pixel.
    unsigned char* px = stbi_load(png.c_str(), &w, &h, &n, 4);
    ASSERT_NE(px, nullptr) << "the PNG reads back";
    EXPECT_EQ(w, 180);
    EXPECT_EQ(h, 320);
    EXPECT_GT(px[0], 200) << "the picture is of the frame (a red background)";
    stbi_image_free(px);
    // The text lies beside the picture under the same name: the four characters of ".png" are cut
    // off and ".txt" takes their place.
    std::string text = ReadAll(png.substr(0, png.size() - 4) + ".txt");
    EXPECT_NE(text.find(std::string(kStore) + "\n"), std::string::npos) << text;
}

// Without a renderer there is nothing to capture. The callback must still run with false, and the
// shared folder must be absent or empty, with no text file left behind without its picture.
TEST_F(Services, AShareWithoutPixelsFailsAndLeavesNoFiles) {
    int result = -1;
    ShareManager::Instance()->ShareScreenShotUsingShareSheet([&](bool ok) { result = ok; });
    StepFrames(3);
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(!std::filesystem::exists(DataDir() + "/state/shared") ||
                std::filesystem::is_empty(DataDir() + "/state/shared"));
}

TEST_F(Services, ACancelledShareReportsFalse) {
    ShareSheet::SetBehaviour(ShareSheet::Behaviour::Cancel);
    int result = -1;
    ShareManager::Instance()->ShareScreenShotUsingShareSheet([&](bool ok) { result = ok; });
    StepFrames(3);
    EXPECT_EQ(result, 0);
}

// The first call answers false before any frame passes, while access is still being asked for.
// Access is granted two frames later, and the second call gets past that step but finds no pixels.
TEST_F(Services, TheGalleryAsksForAccessFirstAndReportsFalseMeanwhile) {
    int result = -1;
    ShareManager::Instance()->SaveScreenShotToGallery([&](bool ok) { result = ok; });
    EXPECT_EQ(result, 0) << "at once";
    StepFrames(2);
    EXPECT_EQ(ShareSheet::Gallery::ReadWriteAccess(), ShareSheet::Gallery::Access::Authorized);
    // Set back to -1, so that the 0 below can come only from the second callback.
    result = -1;
    ShareManager::Instance()->SaveScreenShotToGallery([&](bool ok) { result = ok; });
    StepFrames(3);
    EXPECT_EQ(result, 0) << "the headless renderer has nothing to save";
}

TEST_F(Services, FourOrFiveStarsOpenTheStorePageAndFewerDoNot) {
    for (int star = 0; star < RateAppPopup::kStars; ++star) {
        opened.clear();
        // Clears the answer of the previous round, so the check below sees the rating made in this
        // one.
        OptionDataManager::Instance()->RateApp(false);
        RateAppPopup* rate = OpenRating();
        Tap(rate->StarButton(star));
        // The tapped star and those before it are filled: a tap on index 2 fills 0, 1 and 2 and
        // leaves 3 and 4 empty.
        for (int i = 0; i < RateAppPopup::kStars; ++i)
            EXPECT_EQ(rate->StarFilled(i), i <= star) << star << " " << i;
        EXPECT_TRUE(opened.empty()) << "not before a second has passed";
        // Passes the second the popup waits between the tap and sending the rating.
        StepSeconds(1.2);
        EXPECT_FALSE(rate->IsOpen());
        EXPECT_TRUE(OptionDataManager::Instance()->RateApp()) << "rated with " << star + 1 << " stars";
        // Star indices start at 0, so index 3 is the fourth star and the lowest that opens the
        // store page.
        if (star >= 3)
            EXPECT_EQ(opened, std::vector<std::string>{kStore});
        else
            EXPECT_TRUE(opened.empty()) << star + 1 << " stars keep the player in the game";
    }
    // Looked up after the loop: the low ratings share the first event and four and five stars
    // share the second.
    EXPECT_TRUE(Logged("ingame_recommend_pop_btn_star_under4"));
    EXPECT_TRUE(Logged("ingame_recommend_pop_btn_star_over4"));
}

// The second tap is on the first star. If it counted, the fourth star would no longer be filled
// and no store page would open.
TEST_F(Services, ASecondTapWhileTheRatingIsSentIsIgnored) {
    RateAppPopup* rate = OpenRating();
    Tap(rate->StarButton(3));
    Tap(rate->StarButton(0));
    EXPECT_TRUE(rate->StarFilled(3)) << "the first choice stands";
    StepSeconds(1.2);
    EXPECT_EQ(opened.size(), 1u);
}

// A star tapped is the player's answer: the back key in the second before it is sent closes the
// popup and sends it at once instead of dropping it.
TEST_F(Services, TheBackKeyRightAfterAStarStillSendsTheRating) {
    OptionDataManager::Instance()->RateApp(false);
    RateAppPopup* rate = OpenRating();
    Tap(rate->StarButton(4));
    Input::BackKey();
    StepSeconds(0.3);
    EXPECT_FALSE(rate->IsOpen());
    EXPECT_TRUE(OptionDataManager::Instance()->RateApp());
    // Read from disk with -1 as the default, so a key that was never written cannot pass for an
    // answer.
    EXPECT_EQ(PreferenceStore(PreferenceStore::DefaultPath()).GetInt("RateApp", -1), 1);
    EXPECT_EQ(opened, std::vector<std::string>{kStore});
    EXPECT_TRUE(Logged("ingame_recommend_pop_btn_star_over4"));
    // Waits beyond the moment when the delayed sending would have happened, to show that closing
    // early did not leave a second one behind.
    StepSeconds(1.5);
    EXPECT_EQ(opened.size(), 1u) << "sent once";
}

// Goes through both ways of leaving without a star, the close button and the back key. Neither may
// mark the game as rated or open a link.
TEST_F(Services, ClosingTheRatingLeavesTheGameUnratedAndTheBackKeyClosesIt) {
    RateAppPopup* rate = OpenRating();
    for (int i = 0; i < RateAppPopup::kStars; ++i)
        EXPECT_FALSE(rate->StarFilled(i));
    Tap(rate->CloseButton());
    StepSeconds(0.3);
    EXPECT_FALSE(rate->IsOpen());
    EXPECT_FALSE(OptionDataManager::Instance()->RateApp());
    EXPECT_TRUE(Logged("ingame_recommend_pop_btn_close"));
    OpenRating();
    Input::BackKey();
    StepSeconds(0.3);
    EXPECT_FALSE(rate->IsOpen());
    // The popup's object must be switched off too, not just marked as closed.
    EXPECT_FALSE(rate->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(opened.empty());
}

TEST_F(Services, TheTrackingAnswerIsKeptAndReachesAdsAndAnalytics) {
    auto* att = AppTrackingTrnsparencyManager::Instance();
    att->Init();
    EXPECT_FALSE(att->IsATTComplete());
    bool ready = false;
    // The condition is asked again as frames pass, so the question appears once ready turns true
    // and needs no second request.
    att->RequestWhen([&] { return ready; });
    StepFrames(2);
    EXPECT_EQ(TrackingConsentPopup::Instance(), nullptr) << "not before the game is ready";
    ready = true;
    StepSeconds(0.4);
    TrackingConsentPopup* popup = TrackingConsentPopup::Instance();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->IsOpen());
    Tap(popup->DenyButton());
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_TRUE(att->IsATTComplete());
    EXPECT_EQ(att->Status(), TrackingStatus::Denied);
    // The stored number is 2 for a refusal, and the ad side receives the same number. Consent
    // reads 1 when allowed and 0 while unanswered.
    EXPECT_EQ(PreferenceStore(PreferenceStore::DefaultPath()).GetInt("TrackingConsent"), 2) << "on disk";
    EXPECT_EQ(ADManager::Instance()->TrackingConsent(), 2);
    EXPECT_TRUE(Logged("\"tracking_consent\":\"denied\""));

    // The next start asks nothing and passes the kept answer on.
    Destroy(att->GetGameObject());
    // Lets the destruction finish, so that Instance() below gives a new manager which has to find
    // the answer in the stored preferences.
    StepFrames(1);
    auto* again = AppTrackingTrnsparencyManager::Instance();
    again->Init();
    EXPECT_EQ(again->Status(), TrackingStatus::Denied);
    // The condition holds at once, yet no question may appear because an answer is already kept.
    again->RequestWhen([] { return true; });
    StepSeconds(0.3);
    EXPECT_FALSE(popup->IsOpen());
}

TEST_F(Services, AllowingTrackingTellsTheAdNetwork) {
    auto* att = AppTrackingTrnsparencyManager::Instance();
    att->Init();
    att->RequestTracking();
    StepSeconds(0.3);
    Tap(TrackingConsentPopup::Instance()->AllowButton());
    EXPECT_EQ(att->Status(), TrackingStatus::Authorized);
    EXPECT_EQ(ADManager::Instance()->TrackingConsent(), 1);
    EXPECT_TRUE(Logged("\"tracking_consent\":\"authorized\""));
}

// Putting the question aside is not a refusal: no key is stored, the request stays incomplete and
// the consent passed to ads remains 0, not 2.
TEST_F(Services, TheBackKeyPutsTheTrackingQuestionAsideUnanswered) {
    auto* att = AppTrackingTrnsparencyManager::Instance();
    att->Init();
    att->RequestTracking();
    StepSeconds(0.3);
    Input::BackKey();
    StepSeconds(0.3);
    EXPECT_FALSE(TrackingConsentPopup::Instance()->IsOpen());
    EXPECT_FALSE(att->IsATTComplete());
    EXPECT_FALSE(PreferenceStore::Default().HasKey("TrackingConsent"));
    EXPECT_EQ(ADManager::Instance()->TrackingConsent(), 0);
}

// The second request arrives while the popup is open and must wait for the same tap. Collecting
// the answers in lists also catches a caller that is answered twice.
TEST_F(Services, AskingTwiceWhileTheQuestionIsShownAnswersBothCallers) {
    auto* att = AppTrackingTrnsparencyManager::Instance();
    att->Init();
    std::vector<TrackingStatus> first, second;
    att->RequestTracking([&](TrackingStatus s) { first.push_back(s); });
    StepSeconds(0.3);
    att->RequestTracking([&](TrackingStatus s) { second.push_back(s); });
    StepSeconds(0.3);
    Tap(TrackingConsentPopup::Instance()->DenyButton());
    StepSeconds(0.3);
    EXPECT_EQ(first, std::vector<TrackingStatus>{TrackingStatus::Denied});
    EXPECT_EQ(second, std::vector<TrackingStatus>{TrackingStatus::Denied});
}

TEST_F(Services, GameServicesSignInFirstThenShowAndKeepTheBestScore) {
    GameServiceManager* games = GameServiceManager::Instance();
    EXPECT_TRUE(games->Listening());
    games->UpdateLeaderBoard(10);
    StepFrames(2);
    EXPECT_TRUE(GameServices::BestScores().empty()) << "not signed in: nothing reported";
    // Opening the leaderboard signs the player in. The score of 10 sent before that was not
    // reported.
    games->OpenGameServiceUI(GameServiceManager::GameServiceType::LeaderBoard);
    StepFrames(2);
    EXPECT_TRUE(GameServices::IsSignedIn());
    // The higher score goes first on purpose: if the last score simply replaced the one before,
    // the result would be 20 instead of 30.
    games->UpdateLeaderBoard(30);
    games->UpdateLeaderBoard(20);
    StepFrames(2);
    EXPECT_EQ(GameServices::BestScores()[GameServiceManager::GLOBAL_LEADERBOARD_ID_SCORE], 30);
    EXPECT_TRUE(std::filesystem::exists(DataDir() + "/state/games/leaderboards.json"));
}

// With the services unavailable, even opening their UI, which otherwise signs the player in, must
// leave the player signed out.
TEST_F(Services, WithoutGameServicesEveryCallDoesNothing) {
    GameServices::SetAvailable(false);
    GameServiceManager* games = GameServiceManager::Instance();
    games->OpenGameServiceUI(GameServiceManager::GameServiceType::Achievements);
    StepFrames(2);
    EXPECT_FALSE(GameServices::IsSignedIn());
}

} // namespace
} // namespace Orvane

namespace Orvane {
namespace {

// Pictures of the rating popup, the tracking question and the share toast, for a person to look at:
// EMBERTIDE_SCREENSHOT_DIR=/tmp/x et_test_services --gtest_filter='*Pictures*'
TEST_F(Services, PicturesOfTheRatingAndTrackingPopups) {
    Testing::Pictures pictures;
    if (std::string why = pictures.Open(E(), 540, 960); !why.empty()) GTEST_SKIP() << why;
    Camera* cam = GameObject::Create("Camera")->AddComponent<Camera>();
    cam->BackgroundColor(Color::Hex(0x4A6FA5));
    RateAppPopup* rate = OpenRating();
    Tap(rate->StarButton(3));
    // Two frames show the filled stars while the popup is still open, well before the rating is
    // sent.
    StepFrames(2);
    EXPECT_TRUE(pictures.Take("rate"));
    // Lets the rating be sent and its popup close, so it is not in the picture of the tracking
    // question.
    StepSeconds(1.5);
    AppTrackingTrnsparencyManager::Instance()->RequestTracking();
    StepSeconds(0.5);
    EXPECT_TRUE(pictures.Take("tracking"));
    Tap(TrackingConsentPopup::Instance()->DenyButton());
    TossMessage::Create()->SetTossMessage(
        LanguageUtility::GetDescriptionFormat("SHARE_SAVED", "embertide/shared"));
    StepSeconds(0.5);
    EXPECT_TRUE(pictures.Take("share_toast"));
}

} // namespace
} // namespace Orvane
