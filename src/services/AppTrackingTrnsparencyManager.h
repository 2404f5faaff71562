#pragma once
// The player's answer to the tracking question: asked once in the game, kept in the preference store
// under "TrackingConsent", and handed to the ad network and analytics on every start.
#include <cstdint>
#include <functional>

#include "core/CommonBehaviour.h"
#include "services/TrackingQuestion.h"

namespace Orvane {

class AppTrackingTrnsparencyManager : public DontDestroyOnLoadObject<AppTrackingTrnsparencyManager> {
public:
    static constexpr const char* TRACKING_KEY = "TrackingConsent";

    static AppTrackingTrnsparencyManager* Instance();
    static AppTrackingTrnsparencyManager* Existing() {
        return DontDestroyOnLoadObject<AppTrackingTrnsparencyManager>::Instance();
    }

    // Reads the kept answer.
    void Init();
    bool IsATTComplete() const { return _isATTComplete; }
    TrackingStatus Status() const { return _status; }

    // Once `ready` holds: passes a kept answer on, or asks the player (at most once per run).
    void RequestWhen(std::function<bool()> ready);
    // Opens the question now; `done` gets the answer (NotDetermined when it was put aside).
    void RequestTracking(std::function<void(TrackingStatus)> done = {});
    // Keeps the player's answer and passes it on.
    void Answer(TrackingStatus status);

private:
    Task WaitAndRequest(std::function<bool()> ready);
    void Apply() const;

    bool _isATTComplete = false;
    bool _asked = false;
    TrackingStatus _status = TrackingStatus::NotDetermined;
    std::function<void(TrackingStatus)> _done;
    TaskSlot _wait;
};

} // namespace Orvane
