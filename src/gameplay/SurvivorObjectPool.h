#pragma once
// The pool of computer runners: made in one batch when the scene starts, lent out per day.
#include <memory>
#include <stack>

#include "core/CommonBehaviour.h"
#include "gameplay/ObjectPool.h"

namespace Orvane {

class SurvivorObject;

class SurvivorObjectPool : public CommonBehaviour {
public:
    using Pool = ObjectPool<Ref<SurvivorObject>>;
    using Handle = std::shared_ptr<ObjectPoolWrapper<Ref<SurvivorObject>>>;

    // Scene data: the template name of a computer runner and the batch sizes.
    std::string _survivorObject = "Prefabs/Runner";
    Ref<Transform> _survivorParentTransform;
    int _defaultCreateCount = 100;
    int _expandCreateCount = 20;

    Handle TakeObject();
    void Release(Handle obj);
    void Reset();
    const std::stack<Handle>* GetObjects() const;
    int GetTakeObjcetCount() const;
    // Runners lent out now.
    int TakenCount() const { return _takeObjCount; }
    Pool* GetPool() const { return _objectPool.get(); }

    // Makes the pool now (also done at Start) so the scene can fill the field before its first frame.
    void EnsurePool();
    void Start() override;

private:
    int _takeObjCount = 0;
    std::unique_ptr<Pool> _objectPool;
};

} // namespace Orvane
