/*
 * Drives a cloud key-value store through sign-in, synchronization, reads, writes and removals on
 * stepped engine time, checking both its state and the events it raises. The fixture gives the
 * store a 0.25 s latency, so a request finishes only after enough time has been stepped. Order
 * matters: sign in, let it finish, synchronize, let that finish, and only then can values be read
 * and written. The store is a singleton that outlives a test, so tests remove the handlers they
 * add and the fixture puts default settings back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdk/cloud/CloudKeyValueStore.h"
#include "support/EngineFixture.h"

namespace Orvane {
namespace {

class CloudStoreTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        CloudSettings s;
        s.latencySeconds = 0.25;
        Configure(s);
    }
    void TearDown() override {
        // The instance is shared by the whole process: without this, a latency or a forced failure
        // set by one test would carry over into the next.
        Store().Configure({});
        EngineTest::TearDown();
    }
    // Keeps a copy of the settings so that a test can change one field and configure again, or
    // pass them on unchanged to begin a new session.
    void Configure(CloudSettings s) {
        _settings = s;
        Store().Configure(s);
    }
    CloudKeyValueStore& Store() { return CloudKeyValueStore::Instance(); }
    // Steps 0.5 s after each request, twice the latency, so the sign-in has landed before
    // Synchronize is called and the synchronization before the caller goes on.
    void SignInAndSync() {
        Store().SignIn();
        StepSeconds(0.5);
        Store().Synchronize();
        StepSeconds(0.5);
    }
    CloudSettings _settings;
};

TEST_F(CloudStoreTest, SignInCompletesLaterWithBothEvents) {
    std::vector<std::string> seen;
    auto a = Store().CloudUserChanged.Add([&] { seen.push_back("user"); });
    auto b = Store().SignInStatusChanged.Add([&](std::string error, bool signedIn) {
        seen.push_back("signin:" + error + ":" + (signedIn ? "in" : "out"));
    });
    Store().SignIn();
    EXPECT_FALSE(Store().IsSignedIn()) << "not at once";
    StepFrames(1);
    EXPECT_FALSE(Store().IsSignedIn()) << "after the latency, not the next frame";
    StepSeconds(0.3);
    EXPECT_TRUE(Store().IsSignedIn());
    // The user event comes first, and the empty text between the two colons is the error of a
    // sign-in that succeeded.
    EXPECT_EQ(seen, (std::vector<std::string>{"user", "signin::in"}));
    Store().CloudUserChanged.Remove(a);
    Store().SignInStatusChanged.Remove(b);
}

TEST_F(CloudStoreTest, RefusedSignInReportsAnError) {
    CloudSettings s = _settings;
    s.signInSucceeds = false;
    Configure(s);
    std::string error;
    auto id = Store().SignInStatusChanged.Add([&](std::string e, bool) { error = e; });
    Store().SignIn();
    StepSeconds(0.5);
    EXPECT_FALSE(Store().IsSignedIn());
    EXPECT_FALSE(error.empty());
    Store().SignInStatusChanged.Remove(id);
}

TEST_F(CloudStoreTest, NothingIsStoredBeforeTheFirstSynchronization) {
    Store().SignIn();
    StepSeconds(0.5);
    ASSERT_TRUE(Store().IsSignedIn());
    // Being signed in is not enough for a write. The read after the synchronization shows that the
    // refused value was not kept for later either.
    EXPECT_FALSE(Store().SetString("k", "v"));
    Store().Synchronize();
    StepSeconds(0.5);
    ASSERT_TRUE(Store().HasSynchronized());
    EXPECT_FALSE(Store().GetString("k"));
    EXPECT_TRUE(Store().SetString("k", "v"));
    EXPECT_EQ(Store().GetString("k"), "v");
}

TEST_F(CloudStoreTest, ValuesSurviveInTheDirectoryAcrossSessions) {
    SignInAndSync();
    ASSERT_TRUE(Store().SetString("k", "v1"));
    Configure(_settings); // a new session: nothing known until synchronized
    EXPECT_FALSE(Store().GetString("k"));
    SignInAndSync();
    EXPECT_EQ(Store().GetString("k"), "v1");
    ASSERT_TRUE(Store().RemoveKey("k"));
    Configure(_settings);
    SignInAndSync();
    EXPECT_FALSE(Store().GetString("k"));
}

TEST_F(CloudStoreTest, SynchronizationReportsRemoteChangesThenCompletes) {
    SignInAndSync();
    ASSERT_TRUE(Store().SetString("mine", "1"));
    // Both keys are written after the last synchronization, but only the remote one may be
    // reported as changed.
    ASSERT_TRUE(Store().WriteRemote("theirs", "2"));
    std::vector<std::string> order;
    std::vector<std::string> changed;
    auto a = Store().SavedDataChanged.Add([&](std::vector<std::string> keys) {
        order.push_back("changed");
        changed = keys;
    });
    auto b =
        Store().SynchronizeCompleted.Add([&](bool ok) { order.push_back(ok ? "sync:ok" : "sync:fail"); });
    Store().Synchronize();
    StepSeconds(0.5);
    EXPECT_EQ(order, (std::vector<std::string>{"changed", "sync:ok"}));
    EXPECT_EQ(changed, (std::vector<std::string>{"theirs"}));
    EXPECT_EQ(Store().GetString("theirs"), "2");
    Store().SavedDataChanged.Remove(a);
    Store().SynchronizeCompleted.Remove(b);
}

TEST_F(CloudStoreTest, FailingSynchronizationLeavesTheStoreUnsynchronized) {
    CloudSettings s = _settings;
    s.syncSucceeds = false;
    // Starting out signed in leaves the synchronization as the only step that can fail.
    s.signedIn = true;
    Configure(s);
    // Starts as true so that a handler that is never called fails the check below.
    bool result = true;
    auto id = Store().SynchronizeCompleted.Add([&](bool ok) { result = ok; });
    Store().Synchronize();
    StepSeconds(0.5);
    EXPECT_FALSE(result);
    EXPECT_FALSE(Store().HasSynchronized());
    EXPECT_FALSE(Store().SetString("k", "v"));
    Store().SynchronizeCompleted.Remove(id);
}

TEST_F(CloudStoreTest, UnavailableStoreDoesNothing) {
    CloudSettings s = _settings;
    s.storeAvailable = false;
    Configure(s);
    Store().SignIn();
    Store().Synchronize();
    // Checked before any time is stepped: the requests are dropped at once, not queued to fail
    // later.
    EXPECT_EQ(Store().PendingCount(), 0u);
    StepSeconds(0.5);
    EXPECT_FALSE(Store().IsSignedIn());
}

} // namespace
} // namespace Orvane
