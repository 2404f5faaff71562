#pragma once
// The game's three scenes: the logo that hands over to the in-game scene, the title (only fades in),
// and the in-game scene with its one-time start-up before the game controller takes over.
#include <functional>

#include "core/GameContext.h"
#include "core/SceneBase.h"
#include "platform/engine/Math.h"

namespace Orvane {

class CanvasGroup;
class FadeInOut;
class SceneLoader;

class LogoScene : public SceneBase {
public:
    static constexpr SceneInfoAttribute Info{SceneType::Logo, "Logo"};
    LogoScene() : SceneBase(Info._sceneName, Info._sceneType) {}
    void Awake() override;
    void Start() override;

    Ref<CanvasGroup> logoImage;  // the whole logo (mark and word) fades as one
    float _logoAlphaAniTime = 1.0f;
    float _logoDelayTime = 1.0f;
    // How long the logo was already on screen before this scene (a browser page shows it while the
    // game downloads), asked as the scene starts: it carries on from there, without the fade from black.
    std::function<float()> _logoShown;
    // Work for the scenes after this one, done as it starts (behind the fade from black, or while a
    // page still shows its own logo).
    std::function<void()> _prepare;
    bool LogoSequenceDone() const { return _done; }
    // From the scene's first drawn frame on.
    bool LogoOnScreen() const { return _onScreen; }

private:
    Task StartScene();
    bool _done = false;
    bool _onScreen = false;
};

class TitleScene : public SceneBase {
public:
    static constexpr SceneInfoAttribute Info{SceneType::Title, "Title"};
    TitleScene() : SceneBase(Info._sceneName, Info._sceneType) {}
    void Start() override;

private:
    Task StartScene();
};

class InGameScene : public SceneBase {
public:
    static constexpr SceneInfoAttribute Info{SceneType::Ingame, "InGame"};
    InGameScene() : SceneBase(Info._sceneName, Info._sceneType) {}
    static InGameScene* Instance() { return InstanceSlot().Get(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Init() { _checkPolicy = false; }
    void UpdatePush();
    bool StartSceneDone() const { return _startDone; }

    // A wait that checks `condition` every frame and gives up after `timeout` seconds of real time;
    // onResult(true) means it timed out.
    static Task CheckTimeout(std::function<bool()> condition, std::function<void(bool)> onResult, float timeout);

    // How long to wait for a service that does not come up before going on with defaults.
    static constexpr float kServiceTimeout = 5.0f;

private:
    Task StartScene();
    Task CheckPolicy();
    Task RequestAds();
    Task Tutorial();
    Task RateTime();
    Task ABTestInit();
    Task StartBanner();
    void FirstSkin();

    bool _checkPolicy = false;
    bool _permissionAnswered = false;
    bool _startDone = false;
    TaskSlot _banner;
    // The live copy, kept by the run's game context.
    static Ref<InGameScene>& InstanceSlot() { return GameContext::Current().Own<Ref<InGameScene>>(); }
};

namespace StartupScenes {
// What the start-up scenes take from the game.
struct Setup {
    std::function<void(Scene&)> buildField;  // fills the in-game scene: the field, the game controller, the HUD
    std::function<void()> prepareField;      // the field's one-time work, done as the logo scene starts
    std::function<float()> logoShown;        // how long the logo was on screen before the logo scene
};
// Declares the scene classes to scene control and registers the engine scenes "Logo", "Title", "InGame".
void Register(Setup setup);
inline void Register(std::function<void(Scene&)> buildField) { Register(Setup{std::move(buildField), nullptr, nullptr}); }
// The persistent dialogs every scene uses (message box, loading block, toast).
void CreateDialogs();
} // namespace StartupScenes

} // namespace Orvane
