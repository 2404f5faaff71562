#pragma once
// One processor of the play-data bus: the subscribers of one major group, per minor message.
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/IPlayDataCallbackBase.h"

namespace Orvane {

using PlayDataReceiveCallback = std::function<void(uint16_t minor, const std::any& data, bool isError)>;

// An argument subscription: the object, its method, and the object as subscriber.
struct PlayDataParameterCallbackInfo {
    void* _tartget = nullptr;
    std::shared_ptr<const PlayDataMethodInfo> _methodInfo;
    IPlayDataCallbackBase* _playDataCallbackBase = nullptr;
    std::weak_ptr<void> _life;
};

class BasePlayData {
public:
    // Creates no subscription tables; such a processor ignores every call.
    BasePlayData() = default;
    explicit BasePlayData(uint16_t major);
    template <class Ma>
    explicit BasePlayData(Ma major) : BasePlayData(PlayDataDetail::ToU16(major)) {}
    virtual ~BasePlayData() = default;

    uint16_t Major() const { return _major; }
    void Major(uint16_t value) { _major = value; }

    void AddResultCallback(uint16_t minor, IPlayDataCallbackBase* subscriber);
    void RemoveResultCallback(uint16_t minor, IPlayDataCallbackBase* subscriber);
    void RemoveAllResultCallback();
    void AddParameterCallback(uint16_t minor, void* target, std::shared_ptr<const PlayDataMethodInfo> method,
                              IPlayDataCallbackBase* subscriber);
    void RemoveParameterCallback(uint16_t minor, void* target, const PlayDataMethodInfo* method);
    // Clears the argument subscriptions of every minor message; `minor` is not used.
    void RemoveAllParameterCallback(uint16_t minor);

    // Result notice: every valid subscriber of `minor`, in subscription order.
    void PlayDataResultProcess(uint16_t minor, int result);
    // Argument notice: every subscribed method of `minor` whose parameters match `arguments`.
    void SendParameterCallback(uint16_t minor, const std::vector<std::any>& arguments);

    size_t ResultCallbackCount(uint16_t minor) const;
    size_t ParameterCallbackCount(uint16_t minor) const;

protected:
    PlayDataReceiveCallback _playDataReceiver;

private:
    struct ResultEntry {
        IPlayDataCallbackBase* subscriber;
        std::weak_ptr<void> life;
    };
    bool StillSubscribed(uint16_t minor, const IPlayDataCallbackBase* subscriber) const;
    bool StillSubscribed(uint16_t minor, const void* target, const PlayDataMethodInfo* method) const;

    std::unique_ptr<std::map<uint16_t, std::vector<ResultEntry>>> _resultCallback;
    std::unique_ptr<std::map<uint16_t, std::vector<PlayDataParameterCallbackInfo>>> _parameterCallback;
    uint16_t _major = 0;
};

} // namespace Orvane
