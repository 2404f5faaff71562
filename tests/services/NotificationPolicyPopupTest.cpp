/*
 * Taps the toggle of the notice popup and checks that the popup closes, calls back once and leaves
 * both options stored.
 */
#include <gtest/gtest.h>

#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Toggle.h"
#include "save/OptionDataManager.h"
#include "services/NotificationPolicyPopup.h"
#include "services/OptionPopupsFixture.h"

namespace Orvane {
namespace {

using NoticeTest = Testing::OptionPopupsTest;

TEST_F(NoticeTest, TurningTheAgreementOnClosesStoresPolicyAndLocalPushAndCallsBackOnce) {
    NotificationPolicyPopup* notice = NotificationPolicyPopup::Instance();
    int calls = 0;
    notice->Open([&] { ++calls; });
    StepSeconds(0.3);
    GameObject* toggle = notice->AgreementToggle()->GetGameObject();
    // The hit test has to find the toggle itself, so nothing lying over it can swallow the tap.
    GameObject* hit = HitAt(toggle);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->Name(), "AgreeToggle");
    Tap(toggle);
    StepSeconds(0.3);
    EXPECT_FALSE(notice->IsOpen());
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(OptionDataManager::Instance()->LocalPush());
    // A fresh store on the default path reads the file, not values held in memory.
    PreferenceStore disk(PreferenceStore::DefaultPath());
    EXPECT_EQ(disk.GetInt("Policy"), 1);
    EXPECT_EQ(disk.GetInt("LocalPush"), 1);
}

} // namespace
} // namespace Orvane
