/*
 * Opens the notification notice, answers it by the toggle, the Later button or a forced close, and
 * checks the stored options and how often each caller is called back. The callback carries no
 * answer: agreeing and putting it off both trigger it, and only the options tell them apart. Each
 * caller is answered once per Open(), by the close that follows it. Seconds are stepped after each
 * action so that the open and close animations can finish.
 */
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "core/SceneBase.h"
#include "core/SceneControllManager.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Toggle.h"
#include "save/OptionDataManager.h"
#include "popups/options/NotificationPolicyPopup.h"
#include "support/OptionPopupsFixture.h"

namespace Orvane {
namespace {

class NoticeTest : public Testing::OptionPopupsTest {
protected:
    SceneBase* Scene() { return GameManager::SceneCtr()->GetScene<SceneBase>(); }
};

TEST_F(NoticeTest, TurningTheAgreementOnClosesStoresPolicyAndLocalPushAndCallsBackOnce) {
    NotificationPolicyPopup* notice = NotificationPolicyPopup::Instance();
    int calls = 0;
    notice->Open([&] { ++calls; });
    StepSeconds(0.3);
    GameObject* toggle = notice->AgreementToggle()->GetGameObject();
    // Checks that a pointer at the toggle's place really lands on the toggle and not on something
    // drawn over it.
    GameObject* hit = HitAt(toggle);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->Name(), "AgreeToggle");
    // Switching the toggle on is the whole answer; no confirm button follows.
    Tap(toggle);
    StepSeconds(0.3);
    EXPECT_FALSE(notice->IsOpen());
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(OptionDataManager::Instance()->LocalPush());
    // A separate store on the same path shows that the values reached the disk, not just the
    // manager's memory.
    PreferenceStore disk(PreferenceStore::DefaultPath());
    EXPECT_EQ(disk.GetInt("Policy"), 1);
    EXPECT_EQ(disk.GetInt("LocalPush"), 1);
}

TEST_F(NoticeTest, TheBackKeyLeavesTheNoticeOpenAndOnlyClosingEverythingClosesIt) {
    NotificationPolicyPopup* notice = NotificationPolicyPopup::Instance();
    int calls = 0;
    notice->Open([&] { ++calls; });
    StepSeconds(0.3);
    Scene()->CheckEscape();
    StepSeconds(0.3);
    EXPECT_TRUE(notice->IsOpen());
    // The ignored back key must not answer the caller either.
    EXPECT_EQ(calls, 0);
    Scene()->AllClosePopUp();
    StepSeconds(0.3);
    EXPECT_FALSE(notice->IsOpen());
    EXPECT_EQ(calls, 1);
}

TEST_F(NoticeTest, LaterClosesWithoutAgreeingAndTheNoticeStaysUnanswered) {
    NotificationPolicyPopup* notice = NotificationPolicyPopup::Instance();
    int calls = 0;
    notice->Open([&] { ++calls; });
    StepSeconds(0.3);
    Tap(notice->LaterButton());
    StepSeconds(0.3);
    EXPECT_FALSE(notice->IsOpen());
    // Putting it off still calls back, so a caller waiting for the notice can go on, but both
    // options stay off.
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(OptionDataManager::Instance()->LocalPush());
    EXPECT_FALSE(OptionDataManager::Instance()->CheckPolicy());
    // Opened again (the next start), the agreement starts off and answers once more.
    notice->Open([&] { ++calls; });
    StepSeconds(0.3);
    // Agreeing means switching the toggle on, so it has to start off for the next tap to count.
    EXPECT_FALSE(notice->AgreementToggle()->IsOn());
    Tap(notice->AgreementToggle()->GetGameObject());
    StepSeconds(0.3);
    // One call came from Later and one from the agreement.
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(OptionDataManager::Instance()->CheckPolicy());
}

TEST_F(NoticeTest, OpeningAgainWhileItClosesAnswersTheFirstCallerOnlyAndStaysOpen) {
    NotificationPolicyPopup* notice = NotificationPolicyPopup::Instance();
    int first = 0, second = 0;
    notice->Open([&] { ++first; });
    StepSeconds(0.3);
    notice->Close();
    StepFrames(1);  // the close animation is still running
    notice->Open([&] { ++second; });
    StepSeconds(0.3);
    // The close belongs to the first caller and answers it, while the second waits for an answer
    // of its own.
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_TRUE(notice->IsOpen());
    // By now the old close has run out, and its end must not hide the notice that was opened
    // again.
    EXPECT_TRUE(notice->GetGameObject()->ActiveSelf());
    Tap(notice->AgreementToggle()->GetGameObject());
    StepSeconds(0.3);
    // The first callback was dropped once answered, so the second close doesn't repeat it.
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(NoticeTest, OpeningWhileShownAnswersBothCallersOnce) {
    NotificationPolicyPopup* notice = NotificationPolicyPopup::Instance();
    int first = 0, second = 0;
    notice->Open([&] { ++first; });
    StepSeconds(0.3);
    notice->Open([&] { ++second; });
    Tap(notice->AgreementToggle()->GetGameObject());
    StepSeconds(0.3);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

} // namespace
} // namespace Orvane
