#pragma once
// A pool that grows in batches and never shrinks by itself; callers hold handles (wrappers) while an
// element is in use and give the handle back with Release.
#include <functional>
#include <memory>
#include <optional>
#include <stack>
#include <algorithm>
#include <variant>
#include <vector>

#include "gameplay/ObjectPoolException.h"

namespace Orvane {

template <class T>
class ObjectPool;

template <class T>
class ObjectPoolWrapper : public std::enable_shared_from_this<ObjectPoolWrapper<T>> {
public:
    ObjectPoolWrapper(ObjectPool<T>* pool, T value) : _parent(pool), _value(std::move(value)) {}
    explicit ObjectPoolWrapper(ObjectPool<T>* pool) : _parent(pool), _value() {}
    virtual ~ObjectPoolWrapper() = default;

    const T& Value() const { return _value; }
    ObjectPool<T>* Parent() const { return _parent; }
    // Gives this handle back to the pool it came from.
    void Release();

protected:
    void Value(T value) { _value = std::move(value); }

private:
    ObjectPool<T>* _parent;
    T _value;
};

template <class T>
class ObjectPool {
public:
    using Wrapper = ObjectPoolWrapper<T>;
    using WrapperPtr = std::shared_ptr<Wrapper>;
    // A creation callback returns either an element or a ready-made handle.
    using Created = std::variant<T, WrapperPtr>;
    using CreateFunc = std::function<Created()>;
    using ActionFunc = std::function<void(const T&)>;
    using ActionFuncWrapper = std::function<void(const WrapperPtr&)>;

    ObjectPool() = default;
    explicit ObjectPool(const std::vector<T>& array) {
        objects.emplace();
        InitializeCreateCount = static_cast<int>(array.size());
        for (const T& v : array) objects->push(std::make_shared<Wrapper>(this, v));
    }
    explicit ObjectPool(CreateFunc func) : ObjectPool(std::move(func), 10) {}
    ObjectPool(CreateFunc func, int initCount) {
        InitializeCreateCount = initCount;
        OnCreate(std::move(func));
    }
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    const CreateFunc& OnCreate() const { return _onCreate; }
    // The first assignment initializes the pool with a batch of InitializeCreateCount.
    void OnCreate(CreateFunc func) {
        _onCreate = std::move(func);
        if (!objects) {
            objects.emplace();
            CreateObjects(InitializeCreateCount);
        }
    }

    ActionFunc OnTake;
    ActionFuncWrapper OnTakeWrapper;
    ActionFunc OnRelease;
    ActionFunc OnObjectDestroy;
    std::function<void()> OnPoolDestroy;
    int InitializeCreateCount = 10;
    int ExpandCreateCount = 10;

    int TotalCreated() const { return _createCount; }
    // The idle handles, last given back on top; absent until the pool is initialized.
    const std::optional<std::stack<WrapperPtr>>& Objects() const { return objects; }
    int IdleCount() const { return objects ? static_cast<int>(objects->size()) : 0; }

    WrapperPtr Take() {
        if (!objects) throw ObjectPoolException("Not Initialize Pool. Please assign OnCreate Function");
        WrapperPtr handle;
        if (!objects->empty()) {
            handle = objects->top();
            objects->pop();
        } else {
            CreateObjects(ExpandCreateCount - 1);
            handle = Creation();
        }
        if (OnTake) OnTake(handle->Value());
        if (OnTakeWrapper) OnTakeWrapper(handle);
        return handle;
    }

    void Release(WrapperPtr obj) {
        if (!obj) return;
        if (OnRelease) OnRelease(obj->Value());
        if (!objects) objects.emplace();
        objects->push(std::move(obj));
    }

    // Trims the idle stack down to what the game has in use or the first batch, whichever is larger.
    void Reset() {
        if (!objects) return;
        int idle = static_cast<int>(objects->size());
        int keep = std::max(_createCount - idle, InitializeCreateCount);
        while (keep < idle && !objects->empty()) {
            WrapperPtr w = objects->top();
            objects->pop();
            if (OnObjectDestroy) OnObjectDestroy(w->Value());
            ++keep;
        }
    }

    void Dispose() {
        if (OnObjectDestroy && objects && !objects->empty()) {
            std::stack<WrapperPtr> copy = *objects;
            while (!copy.empty()) {
                OnObjectDestroy(copy.top()->Value());
                copy.pop();
            }
        }
        if (OnPoolDestroy) OnPoolDestroy();
    }

private:
    void CreateObjects(int n) {
        if (!_onCreate) throw ObjectPoolException("Not Support Create More Objects");
        _createCount += n;
        for (int i = 0; i < n; ++i) objects->push(Creation());
    }
    WrapperPtr Creation() {
        if (!_onCreate) throw ObjectPoolException("Not Support Create More Objects");
        Created c = _onCreate();
        WrapperPtr w;
        if (auto* made = std::get_if<WrapperPtr>(&c))
            w = *made;
        else
            w = std::make_shared<Wrapper>(this, std::move(std::get<T>(c)));
        return w;
    }

    CreateFunc _onCreate;
    int _createCount = 0;
    std::optional<std::stack<WrapperPtr>> objects;
};

template <class T>
void ObjectPoolWrapper<T>::Release() {
    if (_parent) _parent->Release(this->shared_from_this());
}

} // namespace Orvane
