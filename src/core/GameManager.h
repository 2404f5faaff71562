#pragma once
// The application core: exists once per process, survives every scene change, runs the start-up
// sequence and forwards the frame calls to the registered managers.
#include <functional>
#include <memory>
#include <vector>

#include "core/GameContext.h"
#include "core/BaseManager.h"
#include "core/NetworkReachabilityState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

namespace Orvane {

class SceneControllManager;

class GameManager : public Component {
public:
    GameManager();
    ~GameManager() override;
    static GameManager* Instance();
    // The core of the current engine, if one exists (does not create it).
    static GameManager* Existing() { return InstanceSlot().Get(); }

    // Null while no core runs.
    static NetworkReachabilityState* NetworkState();
    static SceneControllManager* SceneCtr();

    bool IsPause() const { return _isPause; }
    bool IsTutorialPause() const { return _isTutorialPause; }
    float PlayTime() const { return _playtime; }
    Vector2 ScreenSize() const { return _screenSize; }
    void SetScreenSize();
    bool IsGameInitializeComplete() const { return _gameInitializeComplete; }
    void IsGameInitializeComplete(bool v) { _gameInitializeComplete = v; }

    void AddManagerInterface(ManagerInterfaceBase* manager);
    void RemoveManagerInterface(ManagerInterfaceBase* manager);
    void AddPauseResumeInterface(IPauseResumeBase* listener);
    void RemovePauseResumeInterface(IPauseResumeBase* listener);
    void Pause(bool tutorialPause);
    void UnPause();

    // Start-up steps that later subsystems fill in (tweening, social SDK, saves, analytics, ...).
    // Each runs once, in its slot's order, during the start-up sequence.
    enum class StartupStep {
        InitTween = 6,
        SocialSdk = 7,
        LoadPlayerRecords = 8,
        Analytics = 9,
        AssetCatalog = 10,
        Sound = 11,
        Options = 12,
        Tables = 13,
        Fonts = 14,
        DefaultSound = 15,
        Advertising = 16,
        Notifications = 17,
    };
    static void SetStartupStep(StartupStep step, std::function<void()> action);
    // Forgets every step.
    static void ClearStartupSteps();

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    // Size of each manager list, for tests.
    size_t UpdateCount() const { return _update.size(); }
    size_t LateUpdateCount() const { return _lateupdate.size(); }
    size_t FixedUpdateCount() const { return _fixedupdate.size(); }
    size_t PauseCount() const { return _pauseList.size(); }

    // Internal: BaseManager's constructor and destructor.
    void QueueManager(ManagerInterfaceBase* m);
    void ForgetManager(ManagerInterfaceBase* m);

private:
    void InitializeAwake();
    void ResolveQueued();
    template <class I>
    struct Entry {
        ManagerInterfaceBase* key;
        I* iface;
    };

    // The live copy, kept by the run's game context.
    static Ref<GameManager>& InstanceSlot() { return GameContext::Current().Own<Ref<GameManager>>(); }
    std::unique_ptr<NetworkReachabilityState> _networkState;
    std::unique_ptr<SceneControllManager> _sceneCtr;

    std::vector<IPause*> _pauseList;
    std::vector<IUnPause*> _unpauseList;
    std::vector<Entry<ManagerUpdate>> _update;
    std::vector<Entry<ManagerLateUpdate>> _lateupdate;
    std::vector<Entry<ManagerFixedUpdate>> _fixedupdate;
    std::vector<ManagerInterfaceBase*> _queued;
    bool _isPause = false;
    bool _isTutorialPause = false;
    bool _gameInitializeComplete = false;
    bool _initialized = false;
    float _playtime = 0;
    Vector2 _screenSize{};
};

} // namespace Orvane
