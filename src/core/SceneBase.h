/*
 * Joins three callers on one object: the engine's component callbacks, the scene manager's notices
 * and the popups or animated objects that add themselves. Awake registers the scene, Start
 * subscribes to the network and Update polls the back key, so an override that does not call the
 * base method loses that part. OnDestroy undoes the first two.
 */
#pragma once
// Base of every scene controller: registers the scene, keeps the popup stack and answers the back key,
// keeps appear/disappear objects and the sorting orders handed to stacked popups. The quit question, the
// loading block and the clean-up of a scene's dialogs are the game context's scene services.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/CommonBehaviour.h"
#include "core/PopUpInterfaces.h"
#include "core/SceneControllerInterfaces.h"
#include "core/SceneType.h"

namespace Orvane {

class SceneBase : public CommonBehaviour,
                  public ISceneControllerLoaded,
                  public ISceneControllerDestroy,
                  public ISceneControllerProgress,
                  public ISceneControllerDone {
public:
    SceneBase(std::string sceneName, SceneType sceneType);
    ~SceneBase() override;

    const std::string& SceneName() const { return _sceneName; }
    SceneType GetSceneType() const { return _sceneType; }
    // Stays true once AllDisappearAction has run; nothing here sets it back.
    bool IsAllDisappear() const { return _allDisappear; }
    bool IsSceneDone() const { return _sceneDone; }

    void AddPopUp(IPopUpBase* popup);
    void RemovePopUp(IPopUpBase* popup);
    void AllClosePopUp();
    int PopUpCount() const { return static_cast<int>(_popUpList.size()); }
    // Neither this nor PopUpCount purges the list, so a popup whose component has just gone may
    // still show up until the next add or remove.
    IPopUp* TopPopUp() const { return _popUpList.empty() ? nullptr : _popUpList.front().popup; }

    void AddAppearDisappear(IAppearDisappearBase* obj);
    void RemoveAppearDisappear(IAppearDisappearBase* obj);
    float GetMaxAppearDisappearDurationTime() const;
    virtual void AllDisappearAction();

    void AddInputInterface();
    void RemoveInputInterface();

    // By default a scene counts as loaded as soon as it is asked; override this to make callers
    // wait for more.
    bool LoadedDone() const override { return true; }
    void SceneLoaded() override {}
    void SceneDestroy() override {}
    void NextSceneProgress(float) override {}
    void SceneDone() override { _sceneDone = true; }

    void AddSortingLayerAndOrder(const void* obj, int sortingLayerID, int sortingOrder);
    void RemoveSortingLayerAndOrder(const void* obj, int sortingLayerID);
    int GetMaxSortingOrder(int sortingLayerID) const;

    virtual void AddDeviceNetworkStateCallback();
    virtual void RemoveDeviceNetworkStateCallback();
    virtual void DeviceNetworkStateChangeCallback(int reachability);
    virtual void EscapeInput();
    void CheckEscape();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    // The popup is not owned here, and owner tells whether its pointer may still be called.
    struct PopUpEntry {
        Ref<Component> owner;
        IPopUp* popup;
    };
    struct AppearEntry {
        Ref<Component> owner;
        IAppearDisappearObject* obj;
    };
    void Purge();
    Task SceneDoneCheck();

    std::string _sceneName;
    SceneType _sceneType;
    bool _allDisappear = false;
    std::vector<PopUpEntry> _popUpList;
    std::vector<AppearEntry> _appeardisappearList;
    float _pauseStartTime = 0;
    // Sorting layer, then object, then order. The object's address serves only as a key and is not
    // followed.
    std::map<int, std::map<const void*, int>> _sortingLayerAndOrderInfo;
    bool _sceneDone = false;
    // Handle of the network subscription; 0 means not subscribed.
    uint64_t _networkHandler = 0;
};

} // namespace Orvane
