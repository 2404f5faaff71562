// What the device services keep (input, reachability, the ad network, the social and analytics SDKs)
// belongs to the engine that runs: a new engine finds none of the last one's state.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/device/Reachability.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/sdk/ads/HouseAds.h"
#include "platform/sdk/analytics/LocalAnalytics.h"
#include "platform/sdk/social/SocialSdk.h"

namespace Orvane {
namespace {

// Global, because a destructor and a component hook have no other way to report to the test.
std::vector<std::string> g_log;

struct Kept {
    int uses = 0;
    ~Kept() { g_log.push_back("kept gone"); }
};

// Reaches Kept through the running engine, so the log entry proves that the engine and what it
// owns are still usable while objects are being destroyed.
struct Asks : Component {
    void OnDestroy() override { g_log.push_back("object gone, uses " + std::to_string(Engine::Instance()->Own<Kept>().uses)); }
};

TEST(EngineState, KeptOncePerEngineAndGoneAfterItsObjects) {
    g_log.clear();
    {
        Engine engine;
        ++engine.Own<Kept>().uses;
        ++engine.Own<Kept>().uses;
        // FindOwned must return the object that Own made earlier, not a second one.
        EXPECT_EQ(engine.FindOwned<Kept>(), &engine.Own<Kept>());
        GameObject::Create("asks")->AddComponent<Asks>();
    }
    // Closing the scope ends the engine: its objects go first, then what it owns. The count of 2
    // shows that both increments reached one object.
    EXPECT_EQ(g_log, (std::vector<std::string>{"object gone, uses 2", "kept gone"}));
    Engine next;
    // This check has to precede Own, which would create the object and make the lookup succeed.
    EXPECT_EQ(next.FindOwned<Kept>(), nullptr);
    EXPECT_EQ(next.Own<Kept>().uses, 0);
}

TEST(EngineState, WithoutAnEngineTheServicesSaySo) {
    // With an engine left alive the calls below would have one to use, so the test stops here if
    // it finds one.
    ASSERT_EQ(Engine::Instance(), nullptr);
    EXPECT_THROW(Input::TouchCount(), std::logic_error);
    EXPECT_THROW(Reachability::Current(), std::logic_error);
    EXPECT_THROW(HouseAds::IsInitialized(), std::logic_error);
    EXPECT_THROW(SocialSdk::ActivationCount(), std::logic_error);
    EXPECT_THROW(LocalAnalytics::RemoteConfig::GetValue("ABTest"), std::logic_error);
}

// Each case leaves something behind in one engine and reads it in the next.
TEST(EngineState, ANewEngineFindsNoneOfTheLastOnesDeviceState) {
    // `leave` changes state in the first engine; `clean` runs in the second and returns true if it
    // finds only the starting state.
    struct Case {
        const char* what;
        std::function<void()> leave;
        std::function<bool()> clean;
    };
    const Case cases[] = {
        {"input", [] { Input::PointerDown(0, {1, 2}); }, [] {
             Input::BeginFrame();
             return Input::TouchCount() == 0;
         }},
        {"reachability", [] { Reachability::SetOverride(Reachability::ViaCarrierDataNetwork); },
         [] { return Reachability::Current() == Reachability::Query(); }},
        {"ad settings", [] {
             HouseAds::Settings s;
             s.behaviour = HouseAds::Behaviour::NoFill;
             HouseAds::Configure(s);
         }, [] { return HouseAds::CurrentSettings().behaviour == HouseAds::Behaviour::Fill; }},
        {"ad network", [] {
             HouseAds::Initialize({});
             // An initialization that takes several frames has sixty of them to finish before this
             // engine goes.
             for (int i = 0; i < 60; ++i) Engine::Instance()->Tick();
         }, [] { return !HouseAds::IsInitialized(); }},
        {"social SDK", [] { SocialSdk::ActivateApp(); }, [] { return SocialSdk::ActivationCount() == 0; }},
        {"remote values", [] { LocalAnalytics::RemoteConfig::SetDefaultsAsync({{"ABTest", "7"}}, {}); },
         [] { return LocalAnalytics::RemoteConfig::GetValue("ABTest").empty(); }},
    };
    for (const Case& c : cases) {
        {
            // The inner scope destroys the first engine before the second is made, so the two
            // never exist together.
            Engine first;
            c.leave();
            first.Tick();
        }
        Engine second;
        // A failed case is named and the loop goes on, so one leaking service does not hide
        // another.
        EXPECT_TRUE(c.clean()) << c.what;
    }
}

} // namespace
} // namespace Orvane
