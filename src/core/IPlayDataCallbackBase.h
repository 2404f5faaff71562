#pragma once
// The play-data subscriber contract and the declarations a subscriber class makes: (major, minor)
// pairs on the class for result notices, and on typed methods for argument notices.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "core/PlayDataTypes.h"

namespace Orvane {

class IPlayDataCallbackBase;

// A subscribing method: its name, its declarations, the exact types of its parameters and a call
// that unpacks the arguments (already checked against those types).
struct PlayDataMethodInfo {
    std::string name;
    std::vector<PlayDataCallbackAttribute> attributes;
    std::vector<std::type_index> parameterTypes;
    std::function<void(IPlayDataCallbackBase&, const std::vector<std::any>&)> invoke;

    size_t ParameterCount() const { return parameterTypes.size(); }
    // True when the arguments have the parameters' count and exactly their types.
    bool Accepts(const std::vector<std::any>& args) const;
};

// Everything one subscriber class declares, its bases' declarations included.
class PlayDataTypeInfo {
public:
    // A class-level declaration (result notices of this pair).
    template <class Ma, class Mi>
    PlayDataTypeInfo& Class(Ma major, Mi minor) {
        _classAttributes.emplace_back(major, minor);
        return *this;
    }

    // A method declaration; the method is called with the notice's arguments when their types
    // match its parameters exactly.
    template <auto M>
    PlayDataTypeInfo& Method(std::string name, std::vector<PlayDataCallbackAttribute> attributes) {
        _methods.push_back(MakeMethod<M>(std::move(name), std::move(attributes)));
        return *this;
    }

    // Declarations of a base class count for the derived class too.
    PlayDataTypeInfo& Inherit(const PlayDataTypeInfo& base) {
        _classAttributes.insert(_classAttributes.end(), base._classAttributes.begin(), base._classAttributes.end());
        _methods.insert(_methods.end(), base._methods.begin(), base._methods.end());
        return *this;
    }

    const std::vector<PlayDataCallbackAttribute>& ClassAttributes() const { return _classAttributes; }
    const std::vector<std::shared_ptr<const PlayDataMethodInfo>>& Methods() const { return _methods; }

private:
    template <class M>
    struct MemberTraits;
    template <class C, class R, class... A>
    struct MemberTraits<R (C::*)(A...)> {
        using Class = C;
        using Args = std::tuple<A...>;
    };

    template <class C, class... A, class R, size_t... I>
    static void Call(R (C::*m)(A...), C& target, const std::vector<std::any>& args, std::index_sequence<I...>) {
        (target.*m)(std::any_cast<const std::decay_t<A>&>(args[I])...);
    }

    template <auto M>
    static std::shared_ptr<const PlayDataMethodInfo> MakeMethod(std::string name,
                                                                std::vector<PlayDataCallbackAttribute> attributes);

    std::vector<PlayDataCallbackAttribute> _classAttributes;
    std::vector<std::shared_ptr<const PlayDataMethodInfo>> _methods;
};

class IPlayDataCallbackBase {
public:
    IPlayDataCallbackBase() : _playDataLife(std::make_shared<char>(0)) {}
    IPlayDataCallbackBase(const IPlayDataCallbackBase&) : IPlayDataCallbackBase() {}
    IPlayDataCallbackBase& operator=(const IPlayDataCallbackBase&) { return *this; }
    virtual ~IPlayDataCallbackBase() = default;

    // Whether the subscriber takes notices now; notices are not kept for later.
    virtual bool ValidPlayDataRecvState() const = 0;
    virtual void PlayDataResultCallback(uint16_t major, uint16_t minor, int result) = 0;
    // The subscriber's own AddPlayDataCallback(this) / RemovePlayDataCallback(this).
    virtual void AddPlayDataBaseCallback() = 0;
    virtual void RemovePlayDataBaseCallback() = 0;
    // What the subscriber's class declares (see PlayDataTypeInfo).
    virtual const PlayDataTypeInfo& PlayDataDeclarations() const = 0;

    // Expires with the subscriber, so a processor never calls an object that is gone.
    std::weak_ptr<void> PlayDataLifeToken() const { return _playDataLife; }
    // True when the subscriber is deleted or its deletion is pending.
    static bool IsGone(const IPlayDataCallbackBase* subscriber, const std::weak_ptr<void>& token);

private:
    std::shared_ptr<char> _playDataLife;
};

template <auto M>
std::shared_ptr<const PlayDataMethodInfo> PlayDataTypeInfo::MakeMethod(std::string name,
                                                                       std::vector<PlayDataCallbackAttribute> attributes) {
    using Traits = MemberTraits<decltype(M)>;
    using C = typename Traits::Class;
    auto info = std::make_shared<PlayDataMethodInfo>();
    info->name = std::move(name);
    info->attributes = std::move(attributes);
    [&]<class... A>(std::tuple<A...>*) {
        (info->parameterTypes.emplace_back(typeid(std::decay_t<A>)), ...);
        info->invoke = [](IPlayDataCallbackBase& target, const std::vector<std::any>& args) {
            if (auto* t = dynamic_cast<C*>(&target)) Call(M, *t, args, std::index_sequence_for<A...>{});
        };
    }(static_cast<typename Traits::Args*>(nullptr));
    return info;
}

} // namespace Orvane
