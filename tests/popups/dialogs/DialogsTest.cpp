/*
 * Drives the message box, the loading block and the toast on an in-game fixture, with time moved
 * on by hand. Tests mostly send requests through the static utilities and then read the outcome
 * from the widgets that SetUp created, so those must exist first. Requests are picked up as frames
 * pass, which is why a test steps before it looks or clicks. The box shows one message at a time
 * from a queue, while the block stays up as long as some wait holds it. Callbacks count into
 * locals, so a check can tell which path ran and how often.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CommonPlayDataProc.h"
#include "core/GameManager.h"
#include "core/PlayDataManager.h"
#include "core/SceneBase.h"
#include "core/SceneControllManager.h"
#include "platform/tween/Tween.h"
#include "support/GameStartupFixture.h"
#include "ui/LoadingBlock.h"
#include "popups/dialogs/MessageBox.h"
#include "support/TestLanguage.h"
#include "ui/TextLookup.h"

namespace Orvane {
namespace {

class Dialogs : public Testing::PlainInGameTest {
protected:
    void SetUp() override {
        PlainInGameTest::SetUp();
        // Each key comes back as itself, so expected texts can be written as keys. Only the
        // countdown suffix gets a real pattern: with 5 put in for {0}, "Back in" becomes "Back in
        // (5)".
        texts.rule = [](const std::string& k) { return k == "RETURN_TO_TITLE_SEC_COUNT" ? std::string(" ({0})") : k; };
        game->Context().Language(texts);
        box = MessageBox::Create();
        block = LoadingBlockUI::Create();
        toast = TossMessage::Create();
    }
    void TearDown() override {
        EngineTest::TearDown();
    }
    Testing::TestLanguage texts;
    MessageBox* box = nullptr;
    LoadingBlockUI* block = nullptr;
    TossMessage* toast = nullptr;
};

TEST_F(Dialogs, MessagesQueuedInOneFrameShowOneAfterAnother) {
    std::vector<std::string> confirmed;
    // The callback runs long after the loop has moved on, so m is captured by value; by reference
    // it would dangle.
    for (const char* m : {"one", "two", "three"})
        MessageBoxUtility::MessageBoxConfirm(m, [&confirmed, m] { confirmed.push_back(m); });
    StepFrames(1);
    ASSERT_TRUE(box->IsShowing());
    EXPECT_EQ(box->ShownText(), "one");
    // The message on screen is not counted: three were queued, one is showing, two remain.
    EXPECT_EQ(box->QueuedCount(), 2u);
    EXPECT_TRUE(box->ConfirmShown());
    EXPECT_TRUE(box->ExitShown());
    EXPECT_FALSE(box->CancelShown());
    box->ClickConfirmBtn();
    StepSeconds(0.2);  // the close fade
    EXPECT_EQ(box->ShownText(), "two");
    box->ClickConfirmBtn();
    StepSeconds(0.2);
    box->ClickConfirmBtn();
    StepSeconds(0.2);
    EXPECT_EQ(confirmed, (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_TRUE(box->IsEmpty());
}

TEST_F(Dialogs, ConfirmCallbackThatQueuesAMessageShowsItNext) {
    // The follow-up is queued from inside the confirm callback, while the first message is still
    // being closed, and must survive that close.
    MessageBoxUtility::MessageBoxConfirmCancel("first", [] { MessageBoxUtility::MessageBoxConfirm("follow-up"); });
    StepFrames(1);
    box->ClickConfirmBtn();
    StepSeconds(0.3);
    EXPECT_TRUE(box->IsShowing());
    EXPECT_EQ(box->ShownText(), "follow-up");
}

TEST_F(Dialogs, BackKeyRulesPerKind) {
    int cancel = 0, exit = 0, confirm = 0;
    MessageBoxUtility::MessageBoxConfirmCancel("q", [&] { ++confirm; }, [&] { ++cancel; }, [&] { ++exit; });
    StepFrames(1);
    // ClosePopUp(false) plays the back key. A box with a cancel button answers it with the cancel
    // callback, a confirm-only box with the exit callback.
    box->ClosePopUp(false);
    EXPECT_EQ(cancel, 1);
    StepSeconds(0.3);
    MessageBoxUtility::MessageBoxConfirm("c", [&] { ++confirm; }, [&] { ++exit; });
    StepFrames(1);
    box->ClosePopUp(false);
    // The counter is shared with the first box, so exactly 1 also proves that its back key did not
    // call exit as well as cancel.
    EXPECT_EQ(exit, 1);
    StepSeconds(0.3);
    MessageBoxUtility::MessageBoxConfirmTimeWait("t", [&] { ++confirm; }, 3);
    StepFrames(1);
    box->ClosePopUp(false);
    EXPECT_TRUE(box->IsShowing()) << "a countdown box ignores the back key";
    EXPECT_EQ(confirm, 0);
}

TEST_F(Dialogs, CountdownOfFiveConfirmsAfterFiveSecondsShowingZero) {
    int confirmed = 0;
    std::string lastText;
    MessageBoxUtility::MessageBoxConfirmTimeWait("Back in", [&] {
        ++confirmed;
        // The text is read inside the callback, at the moment of confirming, since the box may
        // have moved on once the test regains control.
        lastText = box->ShownText();
    }, 5);
    StepFrames(3);
    EXPECT_EQ(box->ShownText(), "Back in (5)");
    // Three frames plus 4.9 s stay just short of the five seconds; the next 0.2 s crosses them, so
    // the confirm is pinned to that window.
    StepSeconds(4.9);
    EXPECT_EQ(confirmed, 0);
    StepSeconds(0.2);
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(lastText, "Back in (0)");
}

TEST_F(Dialogs, WaitingBoxEndsWhenItsPredicateTurnsTrue) {
    bool done = false;
    MessageBoxUtility::MessageBoxWaiting("wait", [&] { return done; });
    StepFrames(1);
    EXPECT_TRUE(box->ProgressShown());
    StepSeconds(3);
    EXPECT_TRUE(box->IsShowing());
    done = true;
    StepSeconds(1.3);
    EXPECT_TRUE(box->IsEmpty());
}

TEST_F(Dialogs, LoadingBlockCountsWaitsAndItsTimeOutIsNotExtended) {
    bool a = false, b = false;
    int locks = 0, unlocks = 0;
    block->OnLock = [&] { ++locks; };
    block->OnUnlock = [&] { ++unlocks; };
    GameObject* caller = GameObject::Create("caller");
    LoadingBlockUtility::Loading(caller, 2.0f, {[&] { return a; }});
    StepSeconds(1.5);
    LoadingBlockUtility::Loading(caller, 10.0f, {[&] { return b; }});
    // Waits are counted one by one, even when they share a caller.
    EXPECT_EQ(block->RefCount(), 2);
    a = true;
    StepFrames(2);
    EXPECT_TRUE(LoadingBlockUtility::IsLoading()) << "the second wait still holds the block";
    // Now about 2.1 s after the first wait began. Had the second wait's 10 s replaced or extended
    // the limit, the block would still be up although b never turns true.
    StepSeconds(0.6);
    EXPECT_FALSE(LoadingBlockUtility::IsLoading()) << "the first time-out (2 s) released everything";
    // Two overlapping waits give one lock and one unlock: the hooks fire when the block goes up
    // and comes down, not per wait.
    EXPECT_EQ(locks, 1);
    EXPECT_EQ(unlocks, 1);
    LoadingBlockUtility::Loading(caller, {[] { return false; }});
    // The condition can never turn true, so only the explicit close can release this wait.
    LoadingBlockUtility::CloseLoading();
    EXPECT_FALSE(LoadingBlockUtility::IsLoading());
}

TEST_F(Dialogs, WaitOfADestroyedCallerNoLongerHoldsTheBlock) {
    GameObject* caller = GameObject::Create("caller");
    // With a condition that stays false, destroying the caller is what ends the wait.
    LoadingBlockUtility::Loading(caller, {[] { return false; }});
    StepFrames(2);
    EXPECT_TRUE(LoadingBlockUtility::IsLoading());
    Destroy(caller);
    StepFrames(3);
    EXPECT_FALSE(LoadingBlockUtility::IsLoading());
}

TEST_F(Dialogs, StepWiseWaitEndsWithItsCallerOrWhenItsStepsRunOut) {
    int steps = 0;
    auto forever = [&]() -> Task {
        for (;;) {
            // Counts each resume, so a total that stands still later shows that the coroutine
            // itself has stopped, not just that the block was released.
            ++steps;
            co_await NextFrame{};
        }
    };
    GameObject* caller = GameObject::Create("caller");
    LoadingBlockUtility::Loading(caller, forever);
    StepFrames(3);
    ASSERT_TRUE(LoadingBlockUtility::IsLoading());
    ASSERT_GT(steps, 0);
    Destroy(caller);
    StepFrames(3);
    EXPECT_FALSE(LoadingBlockUtility::IsLoading()) << "the caller is gone";
    int after = steps;
    StepFrames(5);
    EXPECT_EQ(steps, after) << "the condition is not stepped any more";

    // A condition whose steps run out releases the block; a second caller's wait still holds it.
    GameObject* other = GameObject::Create("other");
    LoadingBlockUtility::Loading(other, [&]() -> Task { co_await WaitForSeconds(0.5f); });
    LoadingBlockUtility::Loading(other, {[] { return false; }});
    StepSeconds(0.7);
    // The 0.5 s wait has run out by 0.7 s and took only its own count with it; the never-true wait
    // remains until its caller is destroyed.
    EXPECT_EQ(block->RefCount(), 1);
    EXPECT_TRUE(LoadingBlockUtility::IsLoading());
    Destroy(other);
    StepFrames(3);
    EXPECT_FALSE(LoadingBlockUtility::IsLoading());
}

TEST_F(Dialogs, ToastShownTwiceShowsTheSecondForAFullDuration) {
    toast->SetTossMessage("first");
    StepSeconds(0.8);
    toast->SetTossMessage("second");
    // A toast is gone within 1.5 s, so the first one's timer would end at most 0.7 s into the
    // second. Still being shown at 0.9 s proves that the timer was restarted.
    StepSeconds(0.9);
    EXPECT_TRUE(toast->IsShown());
    EXPECT_EQ(toast->ShownText(), "second");
    StepSeconds(0.6);
    EXPECT_FALSE(toast->IsShown());
}

// The box and the block take their words from the language in force, also while they are on screen
// when the language changes (the box outlives the scene reload).
TEST_F(Dialogs, BoxAndBlockWordsFollowALanguageChange) {
    bool korean = false;
    // The flag is captured by reference, so flipping it changes what later lookups return without
    // telling the widgets.
    texts.rule = [&korean](const std::string& k) {
        if (k == "MAIN_NOTICE_TITLE") return std::string(korean ? "알림" : "Notice");
        if (k == "CONFIRM") return std::string(korean ? "확인" : "OK");
        if (k == "CANCEL") return std::string(korean ? "취소" : "Cancel");
        if (k == "LOADING") return std::string(korean ? "로딩 중" : "Loading");
        return k;
    };
    MessageBoxUtility::MessageBoxConfirmCancel("question?");
    StepFrames(3);
    ASSERT_TRUE(box->IsShowing());
    EXPECT_EQ(box->TitleText(), "Notice");
    EXPECT_EQ(box->ConfirmText(), "OK");
    korean = true;
    // No frame is stepped before the checks, so the visible box must be reworded within this call.
    PlayDataManager::Instance()->Common()->ChangeLanguage();
    EXPECT_EQ(box->TitleText(), "알림");
    EXPECT_EQ(box->ConfirmText(), "확인");
    EXPECT_EQ(box->CancelText(), "취소");
    EXPECT_EQ(box->ShownText(), "question?") << "the caller's sentence stays as it was worded";
    box->ClickCancelBtn();
    StepSeconds(0.5);

    // A language set without the notice (as at start-up) still reaches the next message.
    korean = false;
    MessageBoxUtility::MessageBoxConfirm("again");
    StepFrames(3);
    EXPECT_EQ(box->TitleText(), "Notice");
    EXPECT_EQ(box->ConfirmText(), "OK");
    box->ClickConfirmBtn();

    GameObject* caller = GameObject::Create("caller");
    bool done = false;
    block->Lock(caller, 5, {[&done] { return done; }});
    EXPECT_EQ(block->LoadingWord(), "Loading");
    // The first wait has to end before the next Lock, so that the block goes up anew and looks its
    // word up again.
    done = true;
    StepFrames(2);
    korean = true;
    done = false;
    block->Lock(caller, 5, {[&done] { return done; }});
    EXPECT_EQ(block->LoadingWord(), "로딩 중");
    done = true;
    StepFrames(2);
}

} // namespace
} // namespace Orvane
