/*
 * Tests the message bus that carries notices from processors, one for each major group, to
 * subscribed receivers. A receiver declares its (major, minor) pairs and methods in a
 * PlayDataTypeInfo; adding it to PlayDataManager turns those declarations into result and
 * parameter subscriptions. Sending a notice then calls the result callback, and for item selection
 * first the declared methods whose parameters fit. Much of the file concerns receivers that are
 * invalid, removed, added or destroyed around a delivery.
 */
#include "core/PlayDataManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/device/Reachability.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "support/EngineFixture.h"

namespace Orvane {
namespace {

using Notice = std::tuple<uint16_t, uint16_t, int>;
// A minor number has meaning only together with its major: kNetwork and kSelect are both 0 but
// belong to different groups.
constexpr uint16_t kCommon = 0, kUi = 1, kNetwork = 0, kLanguage = 1, kSelect = 0;

// Records what the bus delivers, one container for each kind of call. The onResult and onSelect
// hooks run after the recording, from inside the delivery, so a test can change subscriptions
// halfway through a notice.
class Listener : public IPlayDataCallbackBase {
public:
    // Answers the bus when it asks whether this receiver can take a notice; a test clears it to be
    // passed over while still subscribed.
    bool valid = true;
    std::vector<Notice> results;
    std::vector<int> selected;
    std::vector<std::string> texts;
    std::vector<long> longs;
    int pings = 0;
    std::function<void()> onResult;
    std::function<void()> onSelect;

    bool ValidPlayDataRecvState() const override { return valid; }
    void PlayDataResultCallback(uint16_t major, uint16_t minor, int result) override {
        results.emplace_back(major, minor, result);
        if (onResult) onResult();
    }
    void AddPlayDataBaseCallback() override { PlayDataManager::Instance()->AddPlayDataCallback(this); }
    void RemovePlayDataBaseCallback() override { PlayDataManager::Instance()->RemovePlayDataCallback(this); }

    void ChangeSelect(int index) {
        selected.push_back(index);
        if (onSelect) onSelect();
    }
    void TextSelect(std::string text) { texts.push_back(text); }
    void LongSelect(long v) { longs.push_back(v); }
    void Ping() { ++pings; }

    // The Class entries ask for result notices, the Method entries for argument notices. All four
    // methods share one pair and differ only in their parameters, so a single selection shows
    // which of them the bus picks. The table is built on the first call and the reference stays
    // good afterwards. Being static, it can be reached by derived classes without an object.
    static const PlayDataTypeInfo& Declarations() {
        static const PlayDataTypeInfo info =
            PlayDataTypeInfo()
                .Class(MAJOR::COMMON, COMMON::CHANGE_LANGUAGE)
                .Class(MAJOR::COMMON, COMMON::CHANGE_NETWORK_STATE)
                .Class(MAJOR::UI, UI::UI_ITEM_SELECT)
                .Method<&Listener::ChangeSelect>("ChangeSelect", {{MAJOR::UI, UI::UI_ITEM_SELECT}})
                .Method<&Listener::TextSelect>("TextSelect", {{MAJOR::UI, UI::UI_ITEM_SELECT}})
                .Method<&Listener::LongSelect>("LongSelect", {{MAJOR::UI, UI::UI_ITEM_SELECT}})
                .Method<&Listener::Ping>("Ping", {{MAJOR::UI, UI::UI_ITEM_SELECT}});
        return info;
    }
    const PlayDataTypeInfo& PlayDataDeclarations() const override { return Declarations(); }
};

// Declares nothing itself: everything comes from its base.
class DerivedListener : public Listener {
public:
    const PlayDataTypeInfo& PlayDataDeclarations() const override {
        static const PlayDataTypeInfo info = PlayDataTypeInfo().Inherit(Listener::Declarations());
        return info;
    }
};

// Declares one pair of a major group that has no processor, and one it shares with Listener.
class LanguageOnly : public Listener {
public:
    // The override replaces Listener's table instead of adding to it, so the inherited network and
    // selection declarations do not count here.
    const PlayDataTypeInfo& PlayDataDeclarations() const override {
        static const PlayDataTypeInfo info =
            PlayDataTypeInfo().Class(MAJOR::COMMON, COMMON::CHANGE_LANGUAGE).Class(7, 0);
        return info;
    }
};

// Puts the receiver under a GameObject's ownership, so that destroying the object ends the
// receiver while the bus may still hold its subscription.
class ListenerComponent : public Component, public Listener {};

class PlayDataBus : public Testing::EngineTest {
protected:
    PlayDataManager* M() { return PlayDataManager::Instance(); }
};

TEST_F(PlayDataBus, InstanceIsOneObjectNamedPlayDataManagerWithBothProcessors) {
    PlayDataManager* m = M();
    EXPECT_EQ(m, M());
    EXPECT_EQ(m->GetGameObject()->Name(), "PlayDataManager");
    EXPECT_NE(m->Common(), nullptr);
    EXPECT_NE(m->UISelect(), nullptr);
    EXPECT_EQ(m->GetPlayDataProc(kCommon)->Major(), kCommon);
    EXPECT_EQ(m->GetPlayDataProc(kUi)->Major(), kUi);
    // Majors 0 and 1 have processors; an unused number gives null, so callers of this lookup must
    // check the result.
    EXPECT_EQ(m->GetPlayDataProc(uint16_t{2}), nullptr);
}

TEST_F(PlayDataBus, ResultNoticeReachesSubscribersInOrderWithMajorMinorAndResult) {
    Listener a, b;
    std::vector<char> order;
    a.onResult = [&] { order.push_back('a'); };
    b.onResult = [&] { order.push_back('b'); };
    // b is added before a, against the order of declaration, so the expected b, a can only come
    // from the order of subscribing.
    b.AddPlayDataBaseCallback();
    a.AddPlayDataBaseCallback();
    EXPECT_EQ(M()->Common()->ChangeLanguage(), 0);
    EXPECT_EQ(order, (std::vector<char>{'b', 'a'}));
    EXPECT_EQ(a.results, (std::vector<Notice>{{kCommon, kLanguage, 0}}));
}

TEST_F(PlayDataBus, InvalidReceiverGetsNothingAndIsNotQueuedForLater) {
    Listener a;
    a.AddPlayDataBaseCallback();
    a.valid = false;
    M()->Common()->ChangeLanguage();
    M()->UISelect()->SelectItem(3);
    EXPECT_TRUE(a.results.empty());
    EXPECT_TRUE(a.selected.empty());
    EXPECT_EQ(a.pings, 0);
    // Becoming valid again brings back no missed notice: only the network change sent from here on
    // is recorded, not the earlier language change.
    a.valid = true;
    M()->Common()->ChangeNetworkState(Reachability::ViaLocalAreaNetwork);
    EXPECT_EQ(a.results, (std::vector<Notice>{{kCommon, kNetwork, 0}}));
}

TEST_F(PlayDataBus, NotReachableNetworkStateDeliversAndReturnsMinusOne) {
    Listener a;
    a.AddPlayDataBaseCallback();
    // The same value is returned to the sender and delivered to receivers, so a failure is still a
    // notice: -1 here, then 0 once a carrier network is reported.
    EXPECT_EQ(M()->Common()->ChangeNetworkState(Reachability::NotReachable), -1);
    EXPECT_EQ(M()->Common()->ChangeNetworkState(Reachability::ViaCarrierDataNetwork), 0);
    EXPECT_EQ(a.results, (std::vector<Notice>{{kCommon, kNetwork, -1}, {kCommon, kNetwork, 0}}));
}

TEST_F(PlayDataBus, AddingTheSameObjectTwiceKeepsOneSubscriptionOfEachKind) {
    Listener a;
    a.AddPlayDataBaseCallback();
    a.AddPlayDataBaseCallback();
    EXPECT_EQ(M()->UISelect()->ResultCallbackCount(kSelect), 1u);
    // Four is the number of Method entries in Listener's table. A second add that was not
    // recognised would make it 8 and deliver the 9 twice.
    EXPECT_EQ(M()->UISelect()->ParameterCallbackCount(kSelect), 4u);
    M()->UISelect()->SelectItem(9);
    EXPECT_EQ(a.selected, (std::vector<int>{9}));
    EXPECT_EQ(a.results.size(), 1u);
}

TEST_F(PlayDataBus, SelectItemCallsOnlyMethodsWhoseParameterTypesMatchExactly) {
    Listener a;
    a.AddPlayDataBaseCallback();
    EXPECT_EQ(M()->UISelect()->SelectItem(4), 0);
    EXPECT_EQ(a.selected, (std::vector<int>{4}));
    EXPECT_TRUE(a.texts.empty());   // a text parameter never takes the int
    EXPECT_TRUE(a.longs.empty());   // nor does a long: no widening
    EXPECT_EQ(a.pings, 1);          // no parameters: called without arguments
    // The argument notice goes first, then the result notice.
    EXPECT_EQ(a.results, (std::vector<Notice>{{kUi, kSelect, 0}}));
    // The string is wrapped explicitly because std::any holds the exact type it is given; a bare
    // literal would be stored as const char* and would not match a std::string parameter.
    M()->UISelect()->SendParameterCallback(kSelect, {std::any(std::string("skin"))});
    EXPECT_EQ(a.texts, (std::vector<std::string>{"skin"}));
    // The number of arguments must match too: two ints do not reach the method that takes one, so
    // selected still holds just the 4.
    M()->UISelect()->SendParameterCallback(kSelect, {std::any(1), std::any(2)});
    EXPECT_EQ(a.selected, (std::vector<int>{4}));
}

TEST_F(PlayDataBus, RemoveEndsBothKindsOfSubscription) {
    Listener a;
    a.AddPlayDataBaseCallback();
    a.RemovePlayDataBaseCallback();
    M()->UISelect()->SelectItem(1);
    M()->Common()->ChangeLanguage();
    EXPECT_TRUE(a.results.empty());
    EXPECT_TRUE(a.selected.empty());
    EXPECT_EQ(a.pings, 0);
}

TEST_F(PlayDataBus, UnsubscribingDuringANoticeSkipsThoseRemovedAndNewcomersWaitForTheNext) {
    Listener first, second, late;
    first.AddPlayDataBaseCallback();
    second.AddPlayDataBaseCallback();
    // first is served before second, so this runs while second is still waiting. The current
    // notice must therefore skip second, survive first removing itself, and leave late out. The
    // next notice finds late as the only subscriber.
    first.onResult = [&] {
        second.RemovePlayDataBaseCallback();
        first.RemovePlayDataBaseCallback();
        late.AddPlayDataBaseCallback();
    };
    M()->Common()->ChangeLanguage();
    EXPECT_EQ(first.results.size(), 1u);
    EXPECT_TRUE(second.results.empty());
    EXPECT_TRUE(late.results.empty());
    M()->Common()->ChangeLanguage();
    EXPECT_EQ(first.results.size(), 1u);
    EXPECT_EQ(late.results.size(), 1u);
}

TEST_F(PlayDataBus, MethodUnsubscribingAnotherDuringAnArgumentNoticeSkipsIt) {
    Listener a, b;
    a.AddPlayDataBaseCallback();
    b.AddPlayDataBaseCallback();
    // Runs in the argument part of SelectItem, before the result part. Removing b here has to stop
    // both: neither its method nor its result callback may be called for the 5.
    a.onSelect = [&] {
        b.RemovePlayDataBaseCallback();
        a.onSelect = nullptr;
    };
    M()->UISelect()->SelectItem(5);
    EXPECT_EQ(a.selected, (std::vector<int>{5}));
    EXPECT_TRUE(b.selected.empty());
    EXPECT_TRUE(b.results.empty());
    M()->UISelect()->SelectItem(6);
    EXPECT_EQ(a.selected, (std::vector<int>{5, 6}));
    EXPECT_TRUE(b.selected.empty());
}

TEST_F(PlayDataBus, DestroyedComponentGetsNothingOncePendingAndAfterDeletion) {
    GameObject* go = GameObject::Create("Listener");
    auto* c = go->AddComponent<ListenerComponent>();
    c->AddPlayDataBaseCallback();
    M()->Common()->ChangeLanguage();
    EXPECT_EQ(c->results.size(), 1u);
    // Destruction is deferred, so c can still be read for a while, yet the bus must already pass
    // it over. Both counts are checked before the frames below, since c is gone after them.
    Destroy(go);
    M()->Common()->ChangeLanguage();
    M()->UISelect()->SelectItem(2);
    EXPECT_EQ(c->results.size(), 1u);
    EXPECT_TRUE(c->selected.empty());
    StepFrames(2);  // deleted now; the bus must not touch it
    // With the receiver deleted there is nothing left to inspect; the test passes if these calls
    // finish without reaching the freed object.
    M()->Common()->ChangeLanguage();
    M()->UISelect()->SelectItem(2);
}

TEST_F(PlayDataBus, DeclarationsOfABaseClassCount) {
    DerivedListener d;
    d.AddPlayDataBaseCallback();
    M()->UISelect()->SelectItem(8);
    EXPECT_EQ(d.selected, (std::vector<int>{8}));
    EXPECT_EQ(d.results.size(), 1u);
}

TEST_F(PlayDataBus, OnlyDeclaredPairsWithAProcessorSubscribe) {
    LanguageOnly l;
    l.AddPlayDataBaseCallback();
    M()->UISelect()->SelectItem(1);
    // The inherited callback would record this, but the class declares only the language pair. Its
    // (7, 0) pair has no processor and is dropped without disturbing the valid one.
    M()->Common()->ChangeNetworkState(0);
    EXPECT_TRUE(l.results.empty());
    EXPECT_TRUE(l.selected.empty());
    M()->Common()->ChangeLanguage();
    EXPECT_EQ(l.results, (std::vector<Notice>{{kCommon, kLanguage, 0}}));
}

TEST_F(PlayDataBus, InitializeBuildsANewTableAndForgetsSubscriptions) {
    Listener a;
    a.AddPlayDataBaseCallback();
    // Initializing again drops what receivers had subscribed; a receiver that still wants notices
    // has to add itself once more.
    M()->Initialize();
    M()->Common()->ChangeLanguage();
    EXPECT_TRUE(a.results.empty());
}

TEST(PlayDataProcessor, WithoutTablesEveryCallIsIgnored) {
    // A bare base processor has no table to store a callback in. The add is dropped, so the sends
    // that follow find no one and the count stays 0.
    BasePlayData p;
    Listener a;
    p.AddResultCallback(0, &a);
    p.PlayDataResultProcess(0, 0);
    p.SendParameterCallback(0, {std::any(1)});
    EXPECT_TRUE(a.results.empty());
    EXPECT_EQ(p.ResultCallbackCount(0), 0u);
}

TEST(PlayDataProcessor, RemoveAllClearsEveryMinorMessage) {
    UISelectProc p;
    Listener a;
    p.AddResultCallback(0, &a);
    p.AddResultCallback(3, &a);
    for (const auto& m : Listener::Declarations().Methods()) p.AddParameterCallback(0, &a, m, &a);
    p.AddParameterCallback(5, &a, Listener::Declarations().Methods()[0], &a);
    p.RemoveAllResultCallback();
    // The 0 does not confine the clearing to that minor: the entry added under 5 is expected to go
    // as well. The counts are unsigned, so a sum of 0 means both are empty.
    p.RemoveAllParameterCallback(0);
    EXPECT_EQ(p.ResultCallbackCount(0) + p.ResultCallbackCount(3), 0u);
    EXPECT_EQ(p.ParameterCallbackCount(0) + p.ParameterCallbackCount(5), 0u);
}

} // namespace
} // namespace Orvane
