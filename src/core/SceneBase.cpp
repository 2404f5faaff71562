/*
 * Carries a scene controller from Awake to OnDestroy: it registers with the scene manager, listens
 * for network changes, polls the back key and gives up its registrations at the end. Popups and
 * animated objects reach the current scene through the interface methods defined here. Both lists
 * keep the newest entry first and pair a raw interface pointer with a Ref to its component, which
 * is tested before the pointer is called.
 */
#include "core/SceneBase.h"

#include <algorithm>

#include "core/FadeInOut.h"
#include "core/GameContext.h"
#include "core/GameManager.h"
#include "core/ILanguage.h"
#include "core/ISceneServices.h"
#include "core/PlayDataManager.h"
#include "core/SceneControllManager.h"
#include "core/SceneLoader.h"
#include "platform/device/Application.h"
#include "platform/input/Input.h"
#include "platform/time/Time.h"
#include "core/ConstantUtility.h"

namespace Orvane {

namespace {
SceneControllManager* Ctr() { return GameManager::SceneCtr(); }
// Null without a manager or a registered scene, and the interface methods below then do nothing.
// With several scenes registered, the one registered first is used.
SceneBase* Current() { return Ctr() ? Ctr()->GetScene<SceneBase>() : nullptr; }
} // namespace

void IPopUp::AddPopUpIInterface() {
    if (SceneBase* s = Current()) s->AddPopUp(this);
}
void IPopUp::RemovePopUpIInterface() {
    if (SceneBase* s = Current()) s->RemovePopUp(this);
}
void IAppearDisappearObject::AddInterface() {
    if (SceneBase* s = Current()) s->AddAppearDisappear(this);
}
void IAppearDisappearObject::RemoveInterface() {
    if (SceneBase* s = Current()) s->RemoveAppearDisappear(this);
}

SceneBase::SceneBase(std::string sceneName, SceneType sceneType)
    : _sceneName(std::move(sceneName)), _sceneType(sceneType) {}

SceneBase::~SceneBase() = default;

void SceneBase::Awake() {
    if (Ctr()) Ctr()->UseScene(_sceneType);
    AddInputInterface();
    _popUpList.clear();
    _appeardisappearList.clear();
    _sortingLayerAndOrderInfo.clear();
}

void SceneBase::Start() {
    AddDeviceNetworkStateCallback();
    StartTask(SceneDoneCheck());
}

Task SceneBase::SceneDoneCheck() {
    while (!_sceneDone) co_await NextFrame{};
}

void SceneBase::Update() {
    if (Input::BackKeyDown()) CheckEscape();
}

void SceneBase::OnApplicationPause(bool paused) {
    if (paused) _pauseStartTime = Time::RealtimeSinceStartup();
}

void SceneBase::OnDestroy() {
    // The handler captures this, so it has to leave the network event before the object is gone.
    RemoveDeviceNetworkStateCallback();
    GameContext::Current().SceneServices().SceneGone();
    _popUpList.clear();
    _appeardisappearList.clear();
    _sortingLayerAndOrderInfo.clear();
    RemoveInputInterface();
}

void SceneBase::Purge() {
    // Drops entries whose component is gone or waiting to be destroyed, since their interface
    // pointer must not be called any more.
    std::erase_if(_popUpList, [](const PopUpEntry& e) { return !e.owner || e.owner->IsDestroyPending(); });
    std::erase_if(_appeardisappearList, [](const AppearEntry& e) { return !e.owner || e.owner->IsDestroyPending(); });
}

void SceneBase::AddPopUp(IPopUpBase* base) {
    Purge();
    auto* p = dynamic_cast<IPopUp*>(base);
    if (!p) return;
    for (auto& e : _popUpList)
        if (e.popup == p) return;
    // Newest goes to the front: adding A and then B gives [B, A], so the back key reaches B first.
    // A popup already listed keeps its place.
    _popUpList.insert(_popUpList.begin(), PopUpEntry{Ref<Component>(p->PopUpComponent()), p});
}

void SceneBase::RemovePopUp(IPopUpBase* base) {
    Purge();
    auto* p = dynamic_cast<IPopUp*>(base);
    std::erase_if(_popUpList, [&](const PopUpEntry& e) { return e.popup == p; });
}

void SceneBase::AllClosePopUp() {
    // Closing a popup may take it off the list, so the loop runs over a copy. Each Ref is tested
    // just before use, because an earlier close may have removed that component.
    auto copy = _popUpList;
    for (auto& e : copy)
        if (e.owner) e.popup->ClosePopUp(true);
}

void SceneBase::AddAppearDisappear(IAppearDisappearBase* base) {
    Purge();
    auto* o = dynamic_cast<IAppearDisappearObject*>(base);
    if (!o) return;
    for (auto& e : _appeardisappearList)
        if (e.obj == o) return;
    _appeardisappearList.insert(_appeardisappearList.begin(), AppearEntry{Ref<Component>(o->AppearComponent()), o});
}

void SceneBase::RemoveAppearDisappear(IAppearDisappearBase* base) {
    Purge();
    auto* o = dynamic_cast<IAppearDisappearObject*>(base);
    std::erase_if(_appeardisappearList, [&](const AppearEntry& e) { return e.obj == o; });
}

float SceneBase::GetMaxAppearDisappearDurationTime() const {
    float m = 0;
    // Durations of 0.3 and 0.5 give 0.5, and a list without live objects gives 0.
    for (auto& e : _appeardisappearList)
        if (e.owner) m = std::max(m, e.obj->DurationTime());
    return m;
}

void SceneBase::AllDisappearAction() {
    Purge();
    _allDisappear = true;
    // Walk down with a bound check: an element may remove itself while disappearing.
    for (int i = static_cast<int>(_appeardisappearList.size()) - 1; i >= 0; --i) {
        if (i >= static_cast<int>(_appeardisappearList.size())) continue;
        // A copy, because DisAppear may erase this entry while it is still in use. As new objects
        // go to the front, the walk from the back starts with the oldest.
        AppearEntry e = _appeardisappearList[i];
        if (e.owner) e.obj->DisAppear(false);
    }
}

void SceneBase::AddInputInterface() {
    if (!Ctr()) return;
    Ctr()->AddController(_sceneName, this);
    Ctr()->AddScene(this);
}

void SceneBase::RemoveInputInterface() {
    if (!Ctr()) return;
    Ctr()->RemoveController(_sceneName, this);
    Ctr()->RemoveScene(this);
}

void SceneBase::AddSortingLayerAndOrder(const void* obj, int layer, int order) {
    auto& m = _sortingLayerAndOrderInfo[layer];
    // The first order recorded for an object on a layer stays until it is removed; a repeated call
    // does not change it.
    if (!m.count(obj)) m[obj] = order;
}

void SceneBase::RemoveSortingLayerAndOrder(const void* obj, int layer) {
    auto it = _sortingLayerAndOrderInfo.find(layer);
    if (it != _sortingLayerAndOrderInfo.end()) it->second.erase(obj);
}

int SceneBase::GetMaxSortingOrder(int layer) const {
    // The result is the order for the next object, not the highest in use: with 10 and 30 recorded
    // it is 30 + LayerOrderDistance. A layer with no entries gives LayerOrderDistance alone.
    int best = 0;
    auto it = _sortingLayerAndOrderInfo.find(layer);
    if (it != _sortingLayerAndOrderInfo.end())
        for (auto& [obj, order] : it->second) best = std::max(best, order);
    return best + ConstantUtility::LayerOrderDistance;
}

void SceneBase::AddDeviceNetworkStateCallback() {
    // A non-zero handle means the scene is already subscribed, so a repeated call adds no second
    // handler.
    if (auto* ns = GameManager::NetworkState(); ns && !_networkHandler)
        _networkHandler = ns->StateChangeCallback.Add([this](int r) { DeviceNetworkStateChangeCallback(r); });
}

void SceneBase::RemoveDeviceNetworkStateCallback() {
    if (auto* ns = GameManager::NetworkState(); ns && _networkHandler) ns->StateChangeCallback.Remove(_networkHandler);
    // Cleared even when the network manager is already gone, so that a later add can subscribe
    // again.
    _networkHandler = 0;
}

void SceneBase::DeviceNetworkStateChangeCallback(int reachability) {
    // Passes the change on to the play-data bus, so subscribers there need no link to the scene.
    if (CommonPlayDataProc* common = PlayDataManager::Instance()->Common()) common->ChangeNetworkState(reachability);
}

void SceneBase::EscapeInput() {
    GameContext& context = GameContext::Current();
    context.SceneServices().AskQuit(context.Language().Text("OPTION_LOG_OUT"), [] { Application::Quit(0); });
}

void SceneBase::CheckEscape() {
    // A back key pressed during the loading block, a fade or a scene load is dropped, not kept for
    // later.
    if (GameContext::Current().SceneServices().LoadingBlockShown()) return;
    if (FadeInOut* f = FadeInOut::Instance(); f && f->IsFade()) return;
    if (SceneLoader* l = SceneLoader::Instance(); l && l->IsSceneLoad()) return;
    if (_popUpList.empty()) {
        EscapeInput();
        return;
    }
    // A copy again, since closing may erase the front entry. If its component is gone, the key
    // press has no effect and the quit question is not asked.
    PopUpEntry top = _popUpList.front();
    if (top.owner) top.popup->ClosePopUp(false);
}

} // namespace Orvane
