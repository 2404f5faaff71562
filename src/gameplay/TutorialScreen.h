#pragma once
// What the game layer reads of the tutorial's lesson screen, which the popup layer above draws.
#include "platform/engine/Object.h"

namespace Orvane {

class TutorialScreen {
public:
    virtual bool IsOpen() const = 0;
    // Hint 0: hold to run; hint 1: let go.
    virtual bool HintShown(int index) const = 0;

    // The lesson screen of the running game, or null.
    static TutorialScreen* Current() { return _current.Get() ? _currentScreen : nullptr; }

protected:
    ~TutorialScreen() = default;
    // The screen's component, so a destroyed screen reads as none.
    static void Register(TutorialScreen* screen, Object* component) {
        _currentScreen = screen;
        _current.Reset(component);
    }
    static void Unregister(const TutorialScreen* screen) {
        if (_currentScreen == screen) Register(nullptr, nullptr);
    }

private:
    static inline TutorialScreen* _currentScreen = nullptr;
    static inline Ref<Object> _current;
};

} // namespace Orvane
