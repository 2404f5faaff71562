#pragma once
// Turns the device's touches into events for objects of the game world: every frame each touch
// finds the object under it on the "InputObject" layer (a 3D ray from the default camera, or a 2D
// point test) and sends it Down and Move; a finger that leaves all objects tells the ones it pressed
// (NotHitMove, PressOutFocus); lifting it sends them Up. Interface on top of a touch hides the world
// below it. When the application pauses, every press loses focus and ends.
#include <map>
#include <vector>

#include "core/GameContext.h"
#include "core/CommonBehaviour.h"
#include "input/ObjectInputInterfaces.h"
#include "platform/engine/Event.h"
#include "platform/ui/EventData.h"

namespace Orvane {

class Camera;

class ObjectInputManager : public CommonBehaviour {
public:
    static ObjectInputManager* Instance() { return InstanceSlot().Get(); }

    // Scene data.
    InputCallbackType _type = InputCallbackType::Interface;
    bool _inputCheckRay = true;

    void AddInputObject(GameObject* object, IObjectInputBase* receiver);
    void RemoveInputObject(GameObject* object, IObjectInputBase* receiver);
    void AddInputDown(GameObject* object, IObjectInputBase* receiver);
    void AddInputUp(GameObject* object, IObjectInputBase* receiver);
    void AddInputMove(GameObject* object, IObjectInputBase* receiver);
    void AddInputNotHitMove(GameObject* object, IObjectInputBase* receiver);
    void AddInputPressOutFocus(GameObject* object, IObjectInputBase* receiver);
    void RemoveInputDown(GameObject* object, IObjectInputBase* receiver);
    void RemoveInputUp(GameObject* object, IObjectInputBase* receiver);
    void RemoveInputMove(GameObject* object, IObjectInputBase* receiver);
    void RemoveInputNotHitMove(GameObject* object, IObjectInputBase* receiver);
    void RemoveInputPressOutFocus(GameObject* object, IObjectInputBase* receiver);

    Event<int, int, Vector2>::Id AddTouchCallback(TouchCallback callback);
    void RemoveTouchCallback(Event<int, int, Vector2>::Id id);

    void AddInputObject(int index, GameObject* object);
    void SendInputUpMessage(int index);
    void SendInputNotHitCallback(int index, Vector2 pos);
    void SendPressOutFocusCallback(int index, Vector2 pos);
    void SendInputCallback(GameObject* object, InputTyep type, Vector2 pos);

    // Objects finger `index` has pressed since it went down (tests).
    size_t PressedCount(int index) const;
    int MaskLayerIndex() const { return _maskLayerIndex; }
    int HitLayerMask() const { return _hitLayerMask; }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    struct Receiver {
        IObjectInputBase* iface = nullptr;
        Ref<Component> owner; // set when the receiver is a component: a dead one is skipped
        bool ownedByComponent = false;
        bool Alive() const { return iface && (!ownedByComponent || owner); }
    };
    using Map = std::map<int64_t, Receiver>;

    void InputCheck(int index, Vector2 pos, int phase, Camera* camera);
    GameObject* FindObject(Vector2 screen, Camera* camera);
    Vector2 WorldPoint(Vector2 screen, Camera* camera) const;
    bool BlockedByInterface(Vector2 screen);
    template <class I> void Add(Map& map, GameObject* object, IObjectInputBase* receiver);
    template <class I> void Remove(Map& map, GameObject* object, IObjectInputBase* receiver);
    const Receiver* Find(const Map& map, GameObject* object) const;
    void SendMessageTo(GameObject* object, const char* name, const Vector2* pos);

    std::map<int, std::vector<Ref<GameObject>>> _inputDownObjectList;
    Map _inputDown, _inputUp, _inputMove, _inputNotHitMove, _inputPressOutFocus;
    Event<int, int, Vector2> _touchCallback;
    Vector2 _clickPos{};
    Vector3 _convertPos{};
    int _maskLayerIndex = -1;
    int _hitLayerMask = 0;
    Vector3 _touchPos2{}, _touchPos3{};
    Vector2 _worldPos{}, _movePos{};
    std::vector<RaycastResult> _uiHits;
    std::vector<Ref<GameObject>> _scratch;
    // The live copy, kept by the run's game context.
    static Ref<ObjectInputManager>& InstanceSlot() { return GameContext::Current().Own<Ref<ObjectInputManager>>(); }
};

} // namespace Orvane
