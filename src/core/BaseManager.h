#pragma once
// Plain manager objects whose frame calls the application core forwards, and the pause listeners.
namespace Orvane {

class ManagerInterfaceBase {
public:
    virtual ~ManagerInterfaceBase() = default;
};
class ManagerUpdate : public virtual ManagerInterfaceBase {
public:
    virtual void OnManagerUpdate() = 0;
};
class ManagerLateUpdate : public virtual ManagerInterfaceBase {
public:
    virtual void OnManagerLateUpdate() = 0;
};
class ManagerFixedUpdate : public virtual ManagerInterfaceBase {
public:
    virtual void OnManagerFixedUpdate() = 0;
};

class IPauseResumeBase {
public:
    virtual ~IPauseResumeBase() = default;
};
class IPause : public virtual IPauseResumeBase {
public:
    virtual void Pause() = 0;
};
class IUnPause : public virtual IPauseResumeBase {
public:
    virtual void UnPause() = 0;
};

// Registers itself with the application core when constructed. The interfaces it implements are
// looked up just after construction (C++ cannot see them inside the base constructor). A destroyed
// manager leaves the lists, so the core never calls into a dead object.
class BaseManager : public virtual ManagerInterfaceBase {
public:
    BaseManager();
    ~BaseManager() override;
};

} // namespace Orvane
