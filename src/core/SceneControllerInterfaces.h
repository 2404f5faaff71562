/*
 * Splits scene notifications into small interfaces, so that a controller implements only the ones
 * it wants to receive.
 */
#pragma once
// What a scene controller can hear from scene control.
namespace Orvane {

class ISceneControllerBase {
public:
    virtual ~ISceneControllerBase() = default;
};
// Virtual inheritance leaves a class that combines several of these interfaces with a single
// ISceneControllerBase.
class ISceneControllerLoaded : public virtual ISceneControllerBase {
public:
    virtual bool LoadedDone() const = 0;
    virtual void SceneLoaded() = 0;
};
class ISceneControllerDestroy : public virtual ISceneControllerBase {
public:
    virtual void SceneDestroy() = 0;
};
class ISceneControllerProgress : public virtual ISceneControllerBase {
public:
    virtual void NextSceneProgress(float progress) = 0;
};
class ISceneControllerDone : public virtual ISceneControllerBase {
public:
    virtual void SceneDone() = 0;
};

} // namespace Orvane
