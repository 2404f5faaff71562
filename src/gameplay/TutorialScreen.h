#pragma once
// What the game layer reads of the tutorial's lesson screen, which the popup layer above draws.
#include "core/GameContext.h"
#include "platform/engine/Object.h"

namespace Orvane {

class TutorialScreen {
public:
    virtual bool IsOpen() const = 0;
    // Hint 0: hold to run; hint 1: let go.
    virtual bool HintShown(int index) const = 0;

    // The lesson screen of the running game, or null.
    static TutorialScreen* Current() {
        Shown& s = TheShown();
        return s.component.Get() ? s.screen : nullptr;
    }

protected:
    ~TutorialScreen() = default;
    // The screen's component, so a destroyed screen reads as none.
    static void Register(TutorialScreen* screen, Object* component) {
        Shown& s = TheShown();
        s.screen = screen;
        s.component.Reset(component);
    }
    static void Unregister(const TutorialScreen* screen) {
        if (TheShown().screen == screen) Register(nullptr, nullptr);
    }

private:
    // The run's lesson screen, kept by its game context.
    struct Shown {
        TutorialScreen* screen = nullptr;
        Ref<Object> component;
    };
    static Shown& TheShown() { return GameContext::Current().Own<Shown>(); }
};

} // namespace Orvane
