#pragma once
// One entry of an action list: a plain callback given by code, or a method of a target object
// named in the scene data together with its configured arguments.
//
// Methods are found by name in a table that the owning class fills once:
//     EventDelegate::RegisterMethod<HudPanel>("ShowRank", &HudPanel::ShowRank);
// Arguments of basic types (bool, integers, float, double, char, string, enums) and objects are
// converted from the configured parameters; a parameter may also read a property of an object
// registered with RegisterProperty.
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/engine/Object.h"

namespace Orvane {

// A plain callback with an identity, so that lists can find it again to remove it. Copies share
// the identity; a function pointer or an (object, member function) pair is equal to itself
// however often it is wrapped.
class EventCallback {
public:
    EventCallback() = default;
    EventCallback(std::nullptr_t) {}
    EventCallback(void (*fn)());
    template <class F,
              class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, EventCallback> &&
                                       !std::is_pointer_v<std::decay_t<F>> && std::is_invocable_v<F&>>>
    EventCallback(F f) : _fn(std::make_shared<const std::function<void()>>(std::move(f))) {
        _key = _fn.get();
    }
    template <class T> static EventCallback Bind(T* obj, void (T::*method)()) {
        static_assert(sizeof(method) <= sizeof(MethodBytes));
        EventCallback c([obj, method] { (obj->*method)(); });
        c._key = obj;
        std::memcpy(c._method.data(), &method, sizeof(method));
        return c;
    }

    void operator()() const {
        if (_fn) (*_fn)();
    }
    explicit operator bool() const { return _fn != nullptr; }
    bool operator==(const EventCallback& o) const {
        return _fn && o._fn && _key == o._key && _method == o._method;
    }

private:
    using MethodBytes = std::array<unsigned char, 16>;
    std::shared_ptr<const std::function<void()>> _fn;
    const void* _key = nullptr;
    MethodBytes _method{};
};

enum class ParameterType : int32_t {
    OBJECT = 0,
    CHAR = 1,
    STRING = 2,
    SBYTE = 3,
    SHORT = 4,
    INTEGER = 5,
    LONG = 6,
    BYTE = 7,
    FLOAT = 8,
    DOUBLE = 9,
    BOOL = 10,
    ENUM = 11,
};

// A configured argument: an object, a named property of an object, or a constant.
class EventDelegateParameter {
public:
    using Value = std::variant<std::monostate, Object*, char, std::string, int64_t, double, bool>;

    EventDelegateParameter() = default;
    EventDelegateParameter(ParameterType type, Value constant)
        : expectedType(type), _constant(std::move(constant)) {}
    EventDelegateParameter(Object* object, std::string field = {})
        : expectedType(ParameterType::OBJECT), obj(object), field(std::move(field)) {}

    ParameterType expectedType = ParameterType::OBJECT;
    Ref<Object> obj;
    std::string field;

    // The argument as of now (a property is read at every call).
    Value GetValue() const;

private:
    Value _constant;
};

class EventDelegate {
public:
    using Invoker =
        std::function<void(Object* target, const std::vector<EventDelegateParameter::Value>& args)>;

    EventDelegate() = default;
    explicit EventDelegate(EventCallback callback) { Set(std::move(callback)); }
    EventDelegate(Object* target, std::string methodName,
                  std::vector<std::shared_ptr<EventDelegateParameter>> parameters = {})
        : mTarget(target), mMethodName(std::move(methodName)), mParameters(std::move(parameters)) {}

    Ref<Object> mTarget;
    std::string mMethodName;
    std::vector<std::shared_ptr<EventDelegateParameter>> mParameters;
    bool oneShot = false;
    bool mRawDelegate = false;
    EventCallback mCachedCallback;

    // Makes the entry wrap a plain callback.
    void Set(EventCallback callback);
    // Calls the entry; false when it has nothing it can call. A failing handler's error propagates.
    bool Execute();
    // Drops the resolved method (it is looked up again at the next call).
    void Cancel();
    bool isValid();

    bool operator==(const EventDelegate& o) const;
    bool operator==(const EventCallback& c) const;

    // The method table. A method of T is found for any target whose dynamic type is T or derives from it.
    static void RegisterInvoker(const std::string& name, std::function<bool(Object*)> accepts, Invoker invoke,
                                size_t parameterCount);
    template <class T, class... A>
    static void RegisterMethod(const std::string& name, void (T::*method)(A...));
    template <class T, class R> static void RegisterProperty(const std::string& name, R (T::*getter)() const);
    // Reads a registered property of `obj`; none when there is no such property.
    static EventDelegateParameter::Value ReadProperty(Object* obj, const std::string& name);

    template <class A> static std::decay_t<A> Convert(const EventDelegateParameter::Value& v);

private:
    bool Resolve();

    bool mCached = false;
    std::shared_ptr<const Invoker> mMethod;
    size_t mParameterInfos = 0;
    std::vector<EventDelegateParameter::Value> mArgs;
};

template <class A> std::decay_t<A> EventDelegate::Convert(const EventDelegateParameter::Value& v) {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, std::string>) {
        if (auto* s = std::get_if<std::string>(&v)) return *s;
        throw std::invalid_argument("parameter is not a string");
    } else if constexpr (std::is_same_v<D, bool>) {
        if (auto* b = std::get_if<bool>(&v)) return *b;
        if (auto* i = std::get_if<int64_t>(&v)) return *i != 0;
        throw std::invalid_argument("parameter is not a bool");
    } else if constexpr (std::is_same_v<D, char>) {
        if (auto* c = std::get_if<char>(&v)) return *c;
        throw std::invalid_argument("parameter is not a char");
    } else if constexpr (std::is_pointer_v<D>) {
        Object* o = nullptr;
        if (auto* p = std::get_if<Object*>(&v))
            o = *p;
        else if (!std::holds_alternative<std::monostate>(v))
            throw std::invalid_argument("parameter is not an object");
        if (!o) return nullptr;
        auto* t = dynamic_cast<D>(o);
        if (!t) throw std::invalid_argument("parameter object has the wrong type");
        return t;
    } else if constexpr (std::is_enum_v<D>) {
        if (auto* i = std::get_if<int64_t>(&v)) return static_cast<D>(*i);
        throw std::invalid_argument("parameter is not a number");
    } else if constexpr (std::is_integral_v<D>) {
        // A value the argument cannot hold is refused: converting it would give no defined result.
        using L = std::numeric_limits<D>;
        if (auto* i = std::get_if<int64_t>(&v)) {
            bool fits = std::is_signed_v<D> ? *i >= static_cast<int64_t>(L::min()) && *i <= static_cast<int64_t>(L::max())
                                            : *i >= 0 && static_cast<uint64_t>(*i) <= static_cast<uint64_t>(L::max());
            if (!fits) throw std::invalid_argument("parameter does not fit the argument");
            return static_cast<D>(*i);
        }
        if (auto* d = std::get_if<double>(&v)) {
            if (!(*d >= static_cast<double>(L::min()) && *d < static_cast<double>(L::max()) + 1.0))
                throw std::invalid_argument("parameter does not fit the argument");
            return static_cast<D>(*d);
        }
        throw std::invalid_argument("parameter is not a number");
    } else if constexpr (std::is_floating_point_v<D>) {
        if (auto* d = std::get_if<double>(&v)) {
            if (std::isfinite(*d) && std::fabs(*d) > static_cast<double>(std::numeric_limits<D>::max()))
                throw std::invalid_argument("parameter does not fit the argument");
            return static_cast<D>(*d);
        }
        if (auto* i = std::get_if<int64_t>(&v)) return static_cast<D>(*i);
        throw std::invalid_argument("parameter is not a number");
    } else {
        static_assert(sizeof(D) == 0, "unsupported parameter type");
    }
}

template <class T, class... A>
void EventDelegate::RegisterMethod(const std::string& name, void (T::*method)(A...)) {
    RegisterInvoker(
        name, [](Object* o) { return dynamic_cast<T*>(o) != nullptr; },
        [method](Object* o, const std::vector<EventDelegateParameter::Value>& args) {
            auto* t = dynamic_cast<T*>(o);
            [&]<size_t... I>(std::index_sequence<I...>) {
                (t->*method)(Convert<A>(args[I])...);
            }
            (std::index_sequence_for<A...>{});
        },
        sizeof...(A));
}

namespace EventDelegateDetail {
void RegisterProperty(const std::string& name, std::function<bool(Object*)> accepts,
                      std::function<EventDelegateParameter::Value(Object*)> read);
}

template <class T, class R>
void EventDelegate::RegisterProperty(const std::string& name, R (T::*getter)() const) {
    EventDelegateDetail::RegisterProperty(
        name, [](Object* o) { return dynamic_cast<T*>(o) != nullptr; },
        [getter](Object* o) -> EventDelegateParameter::Value {
            using D = std::decay_t<R>;
            D v = (dynamic_cast<T*>(o)->*getter)();
            if constexpr (std::is_same_v<D, bool> || std::is_same_v<D, char> ||
                          std::is_same_v<D, std::string>)
                return v;
            else if constexpr (std::is_enum_v<D> || std::is_integral_v<D>)
                return static_cast<int64_t>(v);
            else if constexpr (std::is_floating_point_v<D>)
                return static_cast<double>(v);
            else if constexpr (std::is_pointer_v<D>)
                return static_cast<Object*>(v);
            else
                static_assert(sizeof(D) == 0, "unsupported property type");
        });
}

} // namespace Orvane
