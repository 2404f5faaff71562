/*
 * Runs the core of the game: Awake claims the single-instance slot, builds the network and scene
 * objects, seeds the generator and runs the start-up steps, and the frame calls then go out to the
 * managers. A manager queues itself on construction and is sorted into the update lists later,
 * when its interfaces can be found; its destruction takes it out of the queue and the lists. Pause
 * and UnPause stop and restart time and notify separate listener lists. Steps must be set before
 * Awake, which runs them once.
 */
#include "core/GameManager.h"

#include "core/IScreen.h"
#include "core/SceneControllManager.h"

#include <algorithm>
#include <map>

#include "platform/device/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/time/Random.h"
#include "platform/time/Time.h"
#include "platform/time/WallClock.h"

namespace Orvane {

namespace {
// The steps of this run, filled in before its core wakes.
struct StartupSteps {
    // The map sorts by step number, so Tables (13) runs before Fonts (14) whichever was set first.
    std::map<GameManager::StartupStep, std::function<void()>> steps;
};
std::map<GameManager::StartupStep, std::function<void()>>& Steps() { return GameContext::Current().Own<StartupSteps>().steps; }
template <class V, class T>
void AddOnce(V& list, T* item) {
    if (item && std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}
template <class V, class T>
void RemoveAll(V& list, T* item) {
    if (item) list.erase(std::remove(list.begin(), list.end(), item), list.end());
}
template <class V, class I>
void AddEntry(V& list, ManagerInterfaceBase* key, I* iface) {
    if (!iface) return;
    // One entry per manager and list, so registering twice does not double its frame calls.
    for (auto& e : list)
        if (e.key == key) return;
    list.push_back({key, iface});
}
template <class V>
void RemoveEntry(V& list, ManagerInterfaceBase* key) {
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& e) { return e.key == key; }), list.end());
}
} // namespace

// Only queued here: during this constructor the derived part does not exist yet, so a dynamic_cast
// could not find the update interfaces.
BaseManager::BaseManager() { GameManager::Instance()->QueueManager(this); }

BaseManager::~BaseManager() {
    // Uses Existing, because Instance would build a new core for a manager that outlives the old
    // one.
    if (GameManager* gm = GameManager::Existing()) gm->ForgetManager(this);
}

void GameManager::QueueManager(ManagerInterfaceBase* m) { _queued.push_back(m); }

void GameManager::ForgetManager(ManagerInterfaceBase* m) {
    RemoveAll(_queued, m);
    // Entries are matched by base pointer, which still works from ~BaseManager, when a cast to the
    // derived interfaces would fail.
    RemoveEntry(_update, m);
    RemoveEntry(_lateupdate, m);
    RemoveEntry(_fixedupdate, m);
}

void GameManager::ResolveQueued() {
    if (_queued.empty()) return;
    std::vector<ManagerInterfaceBase*> q;
    // The swap leaves a local list to walk, since AddManagerInterface erases from _queued.
    q.swap(_queued);
    for (auto* m : q) AddManagerInterface(m);
}

GameManager::GameManager() = default;
GameManager::~GameManager() = default;

NetworkReachabilityState* GameManager::NetworkState() {
    GameManager* gm = Existing();
    return gm ? gm->_networkState.get() : nullptr;
}

SceneControllManager* GameManager::SceneCtr() {
    GameManager* gm = Existing();
    return gm ? gm->_sceneCtr.get() : nullptr;
}

GameManager* GameManager::Instance() {
    if (GameManager* gm = InstanceSlot().Get()) return gm;
    GameObject* go = GameObject::Create("GameManager");
    return go->AddComponent<GameManager>();
}

void GameManager::SetStartupStep(StartupStep step, std::function<void()> action) { Steps()[step] = std::move(action); }
void GameManager::ClearStartupSteps() { Steps().clear(); }

void GameManager::Awake() {
    GameManager* current = InstanceSlot().Get();
    // A second core removes itself before any set-up, leaving the live one alone.
    if (current && current != this) {
        GetGameObject()->SetActive(false);
        Destroy(GetGameObject());
        return;
    }
    // Set before the start-up steps run, so managers they create reach this core through Instance.
    InstanceSlot() = this;
    if (GetTransform()->Parent()) GetTransform()->SetParent(nullptr);
    DontDestroyOnLoad(GetGameObject());
    InitializeAwake();
    Application::SetScreenNeverSleeps(true);
    Time::TargetFrameRate(60);
}

void GameManager::InitializeAwake() {
    _pauseList.clear();
    _unpauseList.clear();
    _update.clear();
    _lateupdate.clear();
    _fixedupdate.clear();

    _networkState = std::make_unique<NetworkReachabilityState>();
    ResolveQueued();

    _sceneCtr = std::make_unique<SceneControllManager>();

    _gameInitializeComplete = false;

    // The seed mixes the clock's milliseconds with one draw from the generator as it was.
    int factor = Random::Range(100, 10000);
    // At 250 ms, a draw of 400 seeds 100000.
    Random::InitState(static_cast<uint32_t>(WallClock::Millisecond() * factor));

    for (auto& [step, action] : Steps())
        if (action) action();
    _initialized = true;
}

void GameManager::OnDestroy() {
    // Destroying a duplicate core must not empty the live core's slot.
    if (InstanceSlot().Get() == this) {
        InstanceSlot().Reset();
        _networkState.reset();
        _sceneCtr.reset();
    }
}

void GameManager::SetScreenSize() { _screenSize = GameContext::Current().Screen().Size(); }

void GameManager::AddManagerInterface(ManagerInterfaceBase* m) {
    if (!m) return;
    RemoveAll(_queued, m);
    AddEntry(_update, m, dynamic_cast<ManagerUpdate*>(m));
    AddEntry(_lateupdate, m, dynamic_cast<ManagerLateUpdate*>(m));
    AddEntry(_fixedupdate, m, dynamic_cast<ManagerFixedUpdate*>(m));
}

void GameManager::RemoveManagerInterface(ManagerInterfaceBase* m) { ForgetManager(m); }

void GameManager::AddPauseResumeInterface(IPauseResumeBase* l) {
    AddOnce(_pauseList, dynamic_cast<IPause*>(l));
    AddOnce(_unpauseList, dynamic_cast<IUnPause*>(l));
}

void GameManager::RemovePauseResumeInterface(IPauseResumeBase* l) {
    // Needs a listener whose derived part is still alive, since the casts look the interfaces up
    // there.
    RemoveAll(_pauseList, dynamic_cast<IPause*>(l));
    RemoveAll(_unpauseList, dynamic_cast<IUnPause*>(l));
}

void GameManager::Pause(bool tutorialPause) {
    // A second Pause changes nothing, not even the tutorial flag: Pause(false), then Pause(true)
    // leaves it false.
    if (_isPause) return;
    _isPause = true;
    Time::TimeScale(0);
    _isTutorialPause = tutorialPause;
    for (size_t i = 0; i < _pauseList.size(); ++i) _pauseList[i]->Pause();
}

void GameManager::UnPause() {
    if (!_isPause) return;
    _isPause = false;
    _isTutorialPause = false;
    Time::TimeScale(1);
    for (size_t i = 0; i < _unpauseList.size(); ++i) _unpauseList[i]->UnPause();
}

// Index walks that re-read the size: a manager registered during the walk is called in the same pass.
void GameManager::Update() {
    _playtime += Time::DeltaTime();
    ResolveQueued();
    // An index stays valid when ResolveQueued grows the vector, where an iterator might not.
    for (size_t i = 0; i < _update.size(); ++i) {
        _update[i].iface->OnManagerUpdate();
        ResolveQueued();
    }
}

void GameManager::LateUpdate() {
    ResolveQueued();
    for (size_t i = 0; i < _lateupdate.size(); ++i) {
        _lateupdate[i].iface->OnManagerLateUpdate();
        ResolveQueued();
    }
}

void GameManager::FixedUpdate() {
    ResolveQueued();
    for (size_t i = 0; i < _fixedupdate.size(); ++i) {
        _fixedupdate[i].iface->OnManagerFixedUpdate();
        ResolveQueued();
    }
}

} // namespace Orvane
