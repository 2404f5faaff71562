#pragma once
// The tracking question as the consent manager sees it; the popup that asks it lives with the popups.
#include <cstdint>
#include <functional>

namespace Orvane {

enum class TrackingStatus : int32_t { NotDetermined = 0, Authorized = 1, Denied = 2 };

class ITrackingQuestion {
public:
    virtual ~ITrackingQuestion() = default;
    virtual bool IsOpen() = 0;
    // Shows the question (built on first use); `answered` gets the choice, or NotDetermined when it
    // was put aside.
    virtual void Open(std::function<void(TrackingStatus)> answered) = 0;
};

} // namespace Orvane
