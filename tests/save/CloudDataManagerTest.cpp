/*
 * Runs the cloud save manager against the key-value store with a set delay, so that each stage of
 * signing in and synchronizing can be observed. Syncronize() starts the sign-in, the finished
 * sign-in starts a synchronization, and saving or loading works only after that one is done. Tests
 * that need a working store therefore step half a second first. Records are stored as text under a
 * single key, in the same encrypted form as the save files.
 */
#include <gtest/gtest.h>

#include "SaveTestSupport.h"
#include "platform/crypto/Base64.h"
#include "platform/sdk/cloud/CloudKeyValueStore.h"
#include "save/CloudDataManager.h"
#include "save/LocalGameData.h"
#include "save/LocalSkinData.h"

namespace Orvane::Testing {
namespace {

class CloudSaveTest : public SaveTest {
protected:
    void SetUp() override {
        SaveTest::SetUp();
        CloudSettings s;
        // Sign-in and synchronization take about 0.1 seconds each, long enough to stop between
        // them.
        s.latencySeconds = 0.1;
        Cloud().Configure(s);
    }
    void TearDown() override {
        // The store is one shared instance, so these settings would otherwise carry over into the
        // next test.
        Cloud().Configure({});
        SaveTest::TearDown();
    }
    CloudKeyValueStore& Cloud() { return CloudKeyValueStore::Instance(); }
};

TEST_F(CloudSaveTest, InstanceLivesOnItsOwnObject) {
    CloudDataManager* m = CloudDataManager::Instance();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->GetGameObject()->Name(), "CloudDataManager");
    EXPECT_EQ(CloudDataManager::Instance(), m);
    EXPECT_FALSE(m->IsSync());
}

TEST_F(CloudSaveTest, SecondCopyDestroysItself) {
    CloudDataManager* first = CloudDataManager::Instance();
    GameObject* other = GameObject::Create("Other");
    other->AddComponent<CloudDataManager>();
    // The surplus copy and its object are gone after a frame, and the first instance stays in
    // place.
    StepFrames(1);
    EXPECT_EQ(CloudDataManager::Instance(), first);
    EXPECT_FALSE(GameObject::Find("Other"));
}

TEST_F(CloudSaveTest, NothingIsStoredBeforeTheFirstSynchronization) {
    CloudDataManager* m = CloudDataManager::Instance();
    LocalGameData g;
    g.IsTutorialComplete(true);
    EXPECT_FALSE(m->SaveData(&g)) << "signed out";
    m->Syncronize(); // starts the sign-in
    // At 0.05 seconds the sign-in is still running; at 0.15 it is done but the synchronization
    // isn't; at 0.35 both are.
    StepSeconds(0.05);
    ASSERT_FALSE(Cloud().IsSignedIn());
    StepSeconds(0.1);
    ASSERT_TRUE(Cloud().IsSignedIn());
    EXPECT_FALSE(m->IsSync()) << "the sign-in starts a synchronization, which takes its time";
    EXPECT_FALSE(m->SaveData(&g));
    EXPECT_FALSE(m->LoadData<LocalGameData>());
    // Looks into the store itself, to show that the refused saves left nothing behind.
    EXPECT_FALSE(Cloud().GetString(m->KeyForLocalSaveData()));
    StepSeconds(0.2);
    EXPECT_TRUE(m->IsSync());
    EXPECT_TRUE(m->IsAvailable());
}

TEST_F(CloudSaveTest, SaveThenLoadGivesAnEqualRecord) {
    CloudDataManager* m = CloudDataManager::Instance();
    m->Syncronize();
    StepSeconds(0.5);
    ASSERT_TRUE(m->IsAvailable());
    LocalSkinData s;
    s.MissionCompleteList = {1, 3, 6};
    s.GetSkinList = {1, 6};
    s.CurrentSkinIndex(6);
    ASSERT_TRUE(m->SaveData(&s));
    auto back = m->LoadData<LocalSkinData>();
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, s);
    // The stored value is padded Base64 of the file cipher text.
    std::string text = *Cloud().GetString("local_savedata_key");
    // The text has to be one unbroken line.
    EXPECT_EQ(text.find('\n'), std::string::npos);
    auto bytes = Crypto::Base64Decode(text);
    ASSERT_TRUE(bytes);
    // The cipher text consists of whole 16-byte blocks.
    EXPECT_EQ(bytes->size() % 16, 0u);
    EXPECT_TRUE(OffLineDataUtility::DecodeRecord(*bytes));
}

TEST_F(CloudSaveTest, UnreadableValuesGiveNone) {
    CloudDataManager* m = CloudDataManager::Instance();
    m->Syncronize();
    StepSeconds(0.5);
    ASSERT_TRUE(m->IsAvailable());
    // The first isn't Base64 at all. The second is, but its four characters carry three bytes,
    // less than one cipher block.
    for (const char* bad : {"not base64!", "AAAA", ""}) {
        ASSERT_TRUE(Cloud().SetString("local_savedata_key", bad));
        EXPECT_FALSE(m->LoadData<LocalGameData>()) << bad;
    }
}

TEST_F(CloudSaveTest, RemoveKeyNeedsASynchronizedSignIn) {
    CloudDataManager* m = CloudDataManager::Instance();
    m->Syncronize();
    StepSeconds(0.5);
    LocalGameData g;
    // Something has to be stored first, or the empty load below would prove nothing about the
    // removal.
    ASSERT_TRUE(m->SaveData(&g));
    m->RemoveKey("local_savedata_key");
    EXPECT_FALSE(m->LoadData<LocalGameData>());
}

TEST_F(CloudSaveTest, DisabledManagerStopsListening) {
    CloudDataManager* m = CloudDataManager::Instance();
    // Disabled before the sign-in, so the manager misses the event that would start its
    // synchronization.
    m->Enabled(false);
    Cloud().SignIn();
    StepSeconds(0.5);
    ASSERT_TRUE(Cloud().IsSignedIn());
    EXPECT_EQ(Cloud().PendingCount(), 0u) << "no synchronization was started by the manager";
    EXPECT_FALSE(m->IsSync());
    m->Enabled(true);
    // The sign-in has already gone by, so the synchronization is asked for directly.
    m->Syncronize();
    StepSeconds(0.5);
    EXPECT_TRUE(m->IsSync());
}

TEST_F(CloudSaveTest, UnavailableStoreMakesEverythingANoOp) {
    CloudSettings s;
    s.storeAvailable = false;
    Cloud().Configure(s);
    CloudDataManager* m = CloudDataManager::Instance();
    m->Syncronize();
    // Even after a full second, nothing can be saved or loaded.
    StepSeconds(1);
    LocalGameData g;
    EXPECT_FALSE(m->SaveData(&g));
    EXPECT_FALSE(m->LoadData<LocalGameData>());
}

} // namespace
} // namespace Orvane::Testing
