#include "platform/sdk/social/SocialSdk.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace Orvane::SocialSdk {

namespace {
bool g_init = false;
int g_activations = 0;
std::function<void(bool)> g_onHide;
struct Host : Component {};
} // namespace

bool IsInitialized() { return g_init; }

void Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideGame) {
    g_onHide = std::move(onHideGame);
    GameObject* host = GameObject::Create("SocialSdk");
    DontDestroyOnLoad(host);
    host->AddComponent<Host>()->StartTask([](std::function<void()> done, GameObject* h) -> Task {
        co_await NextFrame{};
        g_init = true;
        Log::Info("Social SDK: initialized");
        if (done) done();
        Destroy(h);
    }(std::move(onInitComplete), host));
}

void ActivateApp() {
    ++g_activations;
    Log::Info("Social SDK: app activated");
}

int ActivationCount() { return g_activations; }

void Reset() {
    g_init = false;
    g_activations = 0;
    g_onHide = nullptr;
}

} // namespace Orvane::SocialSdk
