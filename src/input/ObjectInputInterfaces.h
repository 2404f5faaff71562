#pragma once
// What an object of the game world implements to take touches. Positions are world x and y of the
// touch through the default camera.
#include <cstdint>
#include <functional>

#include "platform/engine/Math.h"

namespace Orvane {

enum class InputTyep : int32_t { None = 0, Down = 1, Up = 2, Move = 3, NotHitMove = 4, PressOutFocus = 5 };
enum class InputCallbackType : int32_t { Interface = 0, SendMessage = 1 };
enum class AddRemoveType : int32_t { Custom = 0, Create_Destroy = 1, Enable_Disable = 2 };

class IObjectInputBase {
public:
    virtual ~IObjectInputBase() = default;
};

class IObjectInputDown : public virtual IObjectInputBase {
public:
    virtual bool ValidInputDown() const = 0;
    virtual void InputDown(Vector2 pos) = 0;
};

class IObjectInputUp : public virtual IObjectInputBase {
public:
    virtual bool ValidInputUp() const = 0;
    virtual void InputUp() = 0;
};

class IObjectInputMove : public virtual IObjectInputBase {
public:
    virtual bool ValidInputMove() const = 0;
    virtual void InputMove(Vector2 pos) = 0;
};

class IObjectInputNotHitMove : public virtual IObjectInputBase {
public:
    virtual bool ValidInputNotHitMove() const = 0;
    virtual void InputNotHitMove(Vector2 pos) = 0;
};

class IObjectInputPressOutFocus : public virtual IObjectInputBase {
public:
    virtual bool ValidInputPressOutFocus() const = 0;
    virtual void InputPressOutFocus() = 0;
};

// A raw observer of every touch: (finger id, touch phase, world point).
using TouchCallback = std::function<void(int index, int touchPhase, Vector2 pos)>;

// The named-message form: a component that answers messages by name ("InputDown", "InputMove", ...).
// `pos` is set for the three messages with a position.
class IInputMessageReceiver {
public:
    virtual ~IInputMessageReceiver() = default;
    // true when it handled the message.
    virtual bool ReceiveInputMessage(const char* name, const Vector2* pos) = 0;
};

} // namespace Orvane
