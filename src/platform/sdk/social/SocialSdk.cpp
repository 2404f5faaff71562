/*
 * Readiness arrives one frame after Init: a task on a short-lived host object sets the flag, runs
 * the caller's callback and then destroys the host.
 */
#include "platform/sdk/social/SocialSdk.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace Orvane::SocialSdk {

namespace {
// The SDK's state during one engine run.
struct State {
    bool init = false;
    int activations = 0;
    std::function<void(bool)> onHide;
};
State& S() { return Engine::Running("The social SDK").Own<State>(); }
struct Host : Component {};
} // namespace

bool IsInitialized() { return S().init; }

void Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideGame) {
    S().onHide = std::move(onHideGame);
    GameObject* host = GameObject::Create("SocialSdk");
    DontDestroyOnLoad(host);
    // The lambda captures nothing and takes its values as parameters: those live in the coroutine
    // frame, while captures would die with the closure before the task resumes.
    host->AddComponent<Host>()->StartTask([](std::function<void()> done, GameObject* h) -> Task {
        co_await NextFrame{};
        // Set first, so the callback already sees IsInitialized() answer true.
        S().init = true;
        Log::Info("Social SDK: initialized");
        if (done) done();
        Destroy(h);
    }(std::move(onInitComplete), host));
}

void ActivateApp() {
    ++S().activations;
    Log::Info("Social SDK: app activated");
}

int ActivationCount() { return S().activations; }

} // namespace Orvane::SocialSdk
