/*
 * Routes the frame's touches one by one through InputCheck: raw observers hear a touch first, then
 * an ended touch releases what its finger pressed, while any other is tested against the world and
 * sent on through SendInputCallback. Two kinds of state meet there: five receiver maps keyed by
 * object instance ID, filled by registration, and a list of objects per finger, which grows while
 * the finger is down and empties on release. The senders that walk such a list share the _scratch
 * buffer. Awake has to run before touches are handled, since it sets the layer mask.
 */
#include "input/ObjectInputManager.h"

#include <algorithm>

#include "core/CameraManager.h"
#include "core/GameLayers.h"
#include "core/GameContext.h"
#include "core/IScreen.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"

namespace Orvane {

namespace {
// Reach of the ray test in world units; a collider farther along the ray gets no touch.
constexpr float kRayLength = 100.0f;
}

void ObjectInputManager::Awake() {
    // The copy already in the slot wins: a later one switches off and destroys its whole game
    // object, and returns before it can replace the slot.
    if (ObjectInputManager* other = InstanceSlot().Get(); other && other != this) {
        GetGameObject()->SetActive(false);
        Destroy(GetGameObject());
        return;
    }
    InstanceSlot() = this;
    // The index becomes a mask with one bit set: layer 8, for instance, gives 256.
    _maskLayerIndex = GameLayers::NameToLayer("InputObject");
    // A missing layer (-1) lands on bit 31, as a shift by the index modulo 32 does.
    _hitLayerMask = static_cast<int>(1u << (static_cast<unsigned>(_maskLayerIndex) & 31u));
}

void ObjectInputManager::OnDestroy() {
    // A duplicate that Awake turned away must not clear the slot of the copy that stays.
    if (InstanceSlot().Get() == this) InstanceSlot() = nullptr;
}

template <class I> void ObjectInputManager::Add(Map& map, GameObject* object, IObjectInputBase* receiver) {
    if (!object || !dynamic_cast<I*>(receiver)) return;
    int64_t key = object->GetInstanceID();
    if (map.count(key)) return; // the first receiver of a kind stays
    Receiver r;
    r.iface = receiver;
    // A component is also held through a Ref, so Find can skip it once it is destroyed. Other
    // receivers are known only by the raw pointer and have to be removed before they die.
    if (auto* c = dynamic_cast<Component*>(receiver)) {
        r.owner = c;
        r.ownedByComponent = true;
    }
    map.emplace(key, r);
}

template <class I> void ObjectInputManager::Remove(Map& map, GameObject* object, IObjectInputBase* receiver) {
    if (!object || !dynamic_cast<I*>(receiver)) return;
    map.erase(object->GetInstanceID());
}

void ObjectInputManager::AddInputDown(GameObject* o, IObjectInputBase* r) {
    Add<IObjectInputDown>(_inputDown, o, r);
}
void ObjectInputManager::AddInputUp(GameObject* o, IObjectInputBase* r) {
    Add<IObjectInputUp>(_inputUp, o, r);
}
void ObjectInputManager::AddInputMove(GameObject* o, IObjectInputBase* r) {
    Add<IObjectInputMove>(_inputMove, o, r);
}
void ObjectInputManager::AddInputNotHitMove(GameObject* o, IObjectInputBase* r) {
    Add<IObjectInputNotHitMove>(_inputNotHitMove, o, r);
}
void ObjectInputManager::AddInputPressOutFocus(GameObject* o, IObjectInputBase* r) {
    Add<IObjectInputPressOutFocus>(_inputPressOutFocus, o, r);
}
void ObjectInputManager::RemoveInputDown(GameObject* o, IObjectInputBase* r) {
    Remove<IObjectInputDown>(_inputDown, o, r);
}
void ObjectInputManager::RemoveInputUp(GameObject* o, IObjectInputBase* r) {
    Remove<IObjectInputUp>(_inputUp, o, r);
}
void ObjectInputManager::RemoveInputMove(GameObject* o, IObjectInputBase* r) {
    Remove<IObjectInputMove>(_inputMove, o, r);
}
void ObjectInputManager::RemoveInputNotHitMove(GameObject* o, IObjectInputBase* r) {
    Remove<IObjectInputNotHitMove>(_inputNotHitMove, o, r);
}
void ObjectInputManager::RemoveInputPressOutFocus(GameObject* o, IObjectInputBase* r) {
    Remove<IObjectInputPressOutFocus>(_inputPressOutFocus, o, r);
}

void ObjectInputManager::AddInputObject(GameObject* object, IObjectInputBase* receiver) {
    if (!object) return;
    AddInputDown(object, receiver);
    AddInputUp(object, receiver);
    AddInputMove(object, receiver);
    AddInputNotHitMove(object, receiver);
    AddInputPressOutFocus(object, receiver);
}

void ObjectInputManager::RemoveInputObject(GameObject* object, IObjectInputBase* receiver) {
    RemoveInputDown(object, receiver);
    RemoveInputUp(object, receiver);
    RemoveInputMove(object, receiver);
    RemoveInputNotHitMove(object, receiver);
    RemoveInputPressOutFocus(object, receiver);
}

// Keep the returned id, since RemoveTouchCallback takes nothing else.
Event<int, int, Vector2>::Id ObjectInputManager::AddTouchCallback(TouchCallback callback) {
    return _touchCallback.Add(std::move(callback));
}
void ObjectInputManager::RemoveTouchCallback(Event<int, int, Vector2>::Id id) {
    _touchCallback.Remove(id);
}

// Lists an object once per finger, however many frames the finger stays on it, so that lifting
// sends it a single Up.
void ObjectInputManager::AddInputObject(int index, GameObject* object) {
    std::vector<Ref<GameObject>>& list = _inputDownObjectList[index];
    for (const Ref<GameObject>& r : list)
        if (r.Get() == object) return;
    list.emplace_back(object);
}

// Uses find rather than operator[], so asking about an unknown finger adds no list.
size_t ObjectInputManager::PressedCount(int index) const {
    auto it = _inputDownObjectList.find(index);
    return it == _inputDownObjectList.end() ? 0 : it->second.size();
}

// _movePos only fills the parameter here: neither delivery form hands a position to Up.
void ObjectInputManager::SendInputUpMessage(int index) {
    auto it = _inputDownObjectList.find(index);
    if (it == _inputDownObjectList.end()) return;
    // Receivers may press or release during the calls: work on a copy.
    _scratch.assign(it->second.begin(), it->second.end());
    // Emptied before the calls, so a press recorded by a receiver during them is kept.
    it->second.clear();
    for (const Ref<GameObject>& r : _scratch)
        if (GameObject* o = r.Get()) SendInputCallback(o, InputTyep::Up, _movePos);
    _scratch.clear();
}

// The list is left as it is, so the objects hear this on each frame the finger is off everything
// and still get their Up later. A destroyed object arrives as null, which both delivery forms
// ignore.
void ObjectInputManager::SendInputNotHitCallback(int index, Vector2 pos) {
    auto it = _inputDownObjectList.find(index);
    if (it == _inputDownObjectList.end()) return;
    _scratch.assign(it->second.begin(), it->second.end());
    for (const Ref<GameObject>& r : _scratch)
        SendInputCallback(r.Get(), InputTyep::NotHitMove, pos);
    _scratch.clear();
}

// The position goes unused because the event carries none. As with NotHitMove, the presses stay
// listed.
void ObjectInputManager::SendPressOutFocusCallback(int index, Vector2) {
    auto it = _inputDownObjectList.find(index);
    if (it == _inputDownObjectList.end()) return;
    _scratch.assign(it->second.begin(), it->second.end());
    for (const Ref<GameObject>& r : _scratch)
        SendInputCallback(r.Get(), InputTyep::PressOutFocus, {});
    _scratch.clear();
}

// A null object, a missing entry and a dead component all give null, so callers need one test. The
// result points into the map and is valid only until that entry is erased.
const ObjectInputManager::Receiver* ObjectInputManager::Find(const Map& map, GameObject* object) const {
    if (!object) return nullptr;
    auto it = map.find(object->GetInstanceID());
    return it != map.end() && it->second.Alive() ? &it->second : nullptr;
}

void ObjectInputManager::SendMessageTo(GameObject* object, const char* name, const Vector2* pos) {
    if (!object) return;
    // Nobody needs to answer; every component that knows the message gets it.
    for (const auto& c : object->Components())
        if (auto* m = dynamic_cast<IInputMessageReceiver*>(c.get()); m && !c->IsDestroyPending())
            m->ReceiveInputMessage(name, pos);
}

void ObjectInputManager::SendInputCallback(GameObject* object, InputTyep type, Vector2 pos) {
    // Interface mode looks in the map of the one event kind, so the object must be registered.
    // SendMessage mode bypasses the maps and asks the object's components directly.
    if (_type == InputCallbackType::Interface) {
        switch (type) {
        case InputTyep::Down:
            // IObjectInputBase is a virtual base, so static_cast cannot go down from it. The cast
            // needs no null test, because Add made the same one before storing the receiver.
            if (const Receiver* r = Find(_inputDown, object))
                dynamic_cast<IObjectInputDown*>(r->iface)->InputDown(pos);
            break;
        case InputTyep::Up:
            if (const Receiver* r = Find(_inputUp, object))
                dynamic_cast<IObjectInputUp*>(r->iface)->InputUp();
            break;
        case InputTyep::Move:
            if (const Receiver* r = Find(_inputMove, object))
                dynamic_cast<IObjectInputMove*>(r->iface)->InputMove(pos);
            break;
        case InputTyep::NotHitMove:
            if (const Receiver* r = Find(_inputNotHitMove, object))
                dynamic_cast<IObjectInputNotHitMove*>(r->iface)->InputNotHitMove(pos);
            break;
        case InputTyep::PressOutFocus:
            if (const Receiver* r = Find(_inputPressOutFocus, object))
                dynamic_cast<IObjectInputPressOutFocus*>(r->iface)->InputPressOutFocus();
            break;
        default:
            break;
        }
    } else if (_type == InputCallbackType::SendMessage) {
        switch (type) {
        case InputTyep::Down:
            SendMessageTo(object, "InputDown", &pos);
            break;
        case InputTyep::Up:
            SendMessageTo(object, "InputUp", nullptr);
            break;
        case InputTyep::Move:
            SendMessageTo(object, "InputMove", &pos);
            break;
        case InputTyep::NotHitMove:
            SendMessageTo(object, "InputNotHitMove", &pos);
            break;
        case InputTyep::PressOutFocus:
            SendMessageTo(object, "InputPressOutFocus", nullptr);
            break;
        default:
            break;
        }
    }
}

// Takes x and y from where the ray starts and drops its direction, so this is not the point where
// a collider is hit.
Vector2 ObjectInputManager::WorldPoint(Vector2 screen, Camera* camera) const {
    Vector3 origin, direction;
    camera->ScreenPointToRay(screen, GameContext::Current().Screen().Width(), GameContext::Current().Screen().Height(), origin, direction);
    return {origin.x, origin.y};
}

bool ObjectInputManager::BlockedByInterface(Vector2 screen) {
    EventSystem* es = EventSystem::Current();
    if (!es) return false;
    // Cleared so that hits from an earlier touch cannot block this one.
    _uiHits.clear();
    es->RaycastAll(screen, _uiHits);
    return !_uiHits.empty();
}

GameObject* ObjectInputManager::FindObject(Vector2 screen, Camera* camera) {
    // Tested before the world, so a finger dragged onto the interface counts as having left all
    // objects.
    if (BlockedByInterface(screen)) return nullptr;
    if (_inputCheckRay) {
        _touchPos3 = {screen.x, screen.y, 0};
        Vector3 origin, direction;
        camera->ScreenPointToRay(screen, GameContext::Current().Screen().Width(), GameContext::Current().Screen().Height(), origin, direction);
        RaycastHit hit;
        if (Physics::Raycast(Ray(origin, direction), hit, kRayLength, _hitLayerMask) && hit.collider)
            return hit.collider->GetGameObject();
        return nullptr;
    }
    _clickPos = WorldPoint(screen, camera);
    _touchPos2 = {_clickPos.x, _clickPos.y, 0};
    if (BoxCollider2D* c = Physics2D::OverlapPoint(_clickPos, _hitLayerMask)) return c->GetGameObject();
    return nullptr;
}

void ObjectInputManager::InputCheck(int index, Vector2 pos, int phase, Camera* camera) {
    _convertPos = {pos.x, pos.y, 0};
    // Runs ahead of the interface test, so observers also hear touches that land on the interface,
    // in every phase.
    if (!_touchCallback.Empty()) _touchCallback.Invoke(index, phase, WorldPoint(pos, camera));
    auto tp = static_cast<TouchPhase>(phase);
    // No hit test is needed to release: Up goes to what the finger pressed, wherever it lifts.
    if (tp == TouchPhase::Ended || tp == TouchPhase::Canceled) {
        SendInputUpMessage(index);
        return;
    }
    GameObject* object = FindObject(pos, camera);
    if (object) {
        // A finger that begins on A and slides to B sends Down to A and Move to B. Both are
        // listed, so both get Up when it lifts.
        InputTyep event = tp == TouchPhase::Began ? InputTyep::Down : InputTyep::Move;
        _movePos = _worldPos = WorldPoint(pos, camera);
        // Listed before the callback, so the object already counts as pressed while its receiver
        // runs.
        AddInputObject(index, object);
        SendInputCallback(object, event, _movePos);
        return;
    }
    // A touch that begins on nothing does nothing.
    if (tp == TouchPhase::Moved || tp == TouchPhase::Stationary) {
        // If the finger has pressed nothing, its list is missing or empty and both calls below do
        // nothing.
        _movePos = _worldPos = WorldPoint(pos, camera);
        SendInputNotHitCallback(index, _movePos);
        SendPressOutFocusCallback(index, _movePos);
    }
}

void ObjectInputManager::Update() {
    CameraManager* cameras = CameraManager::Instance();
    // Fetched anew each frame rather than stored; without a camera no touch is processed.
    Camera* camera = cameras ? cameras->GetCamera(UICameraType::DefaultCamera) : nullptr;
    if (!camera) return;
    for (const Touch& t : Input::Touches())
        InputCheck(t.fingerId, t.position, static_cast<int>(t.phase), camera);
}

void ObjectInputManager::OnApplicationPause(bool paused) {
    if (!paused) return;
    // The app went away under the fingers: every press loses focus and ends here.
    for (auto& [finger, list] : _inputDownObjectList) {
        if (list.empty()) continue;
        // Focus loss goes first, because SendInputUpMessage empties the list it reads.
        SendPressOutFocusCallback(finger, _movePos);
        SendInputUpMessage(finger);
    }
}

} // namespace Orvane
