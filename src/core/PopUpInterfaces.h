#pragma once
// What the scene's popup stack and disappear list need from popups and animated objects.
#include <vector>

namespace Orvane {

class Component;

class IPopUpBase {
public:
    virtual ~IPopUpBase() = default;
};

class IPopUp : public virtual IPopUpBase {
public:
    // The component that carries the popup; the stack forgets popups whose component is gone.
    virtual Component* PopUpComponent() = 0;
    virtual std::vector<Component*> canvas() { return {}; }
    virtual std::vector<Component*> cameraDependencyObjectList() { return {}; }
    virtual void AddPopUpIInterface();
    virtual void RemovePopUpIInterface();
    // false: the back key asks; true: everything is being closed.
    virtual void ClosePopUp(bool isUnconditional) = 0;
};

class IAppearDisappearBase {
public:
    virtual ~IAppearDisappearBase() = default;
};

class IAppearDisappearObject : public virtual IAppearDisappearBase {
public:
    virtual Component* AppearComponent() = 0;
    virtual float DurationTime() const = 0;
    virtual void AddInterface();
    virtual void RemoveInterface();
    virtual void DisAppear(bool isUnconditional) = 0;
};

} // namespace Orvane
