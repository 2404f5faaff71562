#pragma once
// The usual way for a scene object to take touches: derive, override the events wanted, and choose
// when it registers (`_type`: on creation, on enabling, or when told).
#include "core/CommonBehaviour.h"
#include "input/ObjectInputInterfaces.h"

namespace Orvane {

class ObjectInputBase : public CommonBehaviour,
                        public IObjectInputDown,
                        public IObjectInputUp,
                        public IObjectInputMove,
                        public IObjectInputNotHitMove,
                        public IObjectInputPressOutFocus {
public:
    AddRemoveType _type = AddRemoveType::Create_Destroy; // scene data

    bool ValidInputDown() const override { return false; }
    void InputDown(Vector2) override {}
    bool ValidInputUp() const override { return false; }
    void InputUp() override {}
    bool ValidInputMove() const override { return false; }
    void InputMove(Vector2) override {}
    bool ValidInputNotHitMove() const override { return false; }
    void InputNotHitMove(Vector2) override {}
    bool ValidInputPressOutFocus() const override { return false; }
    void InputPressOutFocus() override {}
    // The object it registers under.
    virtual GameObject* InputObject() { return GetGameObject(); }

    void AddInputInterface();
    void RemoveInputInterface();

    void Start() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool _started = false;
};

} // namespace Orvane
