/*
 * Keeps the player's tracking answer and passes it to the ad and analytics managers. Init loads a
 * stored answer; RequestWhen then waits for its condition and either applies that answer or opens
 * the question, whose result Answer stores and applies. Init has to run before that wait ends,
 * since _isATTComplete decides between the two.
 */
#include "services/AppTrackingTrnsparencyManager.h"

#include "platform/engine/Log.h"
#include "platform/storage/PreferenceStore.h"
#include "services/ADManager.h"
#include "services/AnalyticsManager.h"
#include "core/GameContext.h"

namespace Orvane {

AppTrackingTrnsparencyManager* AppTrackingTrnsparencyManager::Instance() {
    if (AppTrackingTrnsparencyManager* m = Existing()) return m;
    return GameObject::Create("AppTrackingTrnsparencyManager")->AddComponent<AppTrackingTrnsparencyManager>();
}

void AppTrackingTrnsparencyManager::Init() {
    int32_t v = PreferenceStore::Default().GetInt(TRACKING_KEY, 0);
    // Anything but a known answer counts as not asked yet.
    _status = v == 1   ? TrackingStatus::Authorized
              : v == 2 ? TrackingStatus::Denied
                       : TrackingStatus::NotDetermined;
    _isATTComplete = _status != TrackingStatus::NotDetermined;
    // The ad network gets it before its first request; analytics once the start-up has opened it.
    if (_isATTComplete) ADManager::Instance()->SetTrackingConsent(_status == TrackingStatus::Authorized);
}

void AppTrackingTrnsparencyManager::RequestWhen(std::function<bool()> ready) {
    _wait.Start(this, WaitAndRequest(std::move(ready)));
}

Task AppTrackingTrnsparencyManager::WaitAndRequest(std::function<bool()> ready) {
    // Checked once a frame; an empty function counts as ready.
    while (ready && !ready())
        co_await NextFrame{};
    if (_isATTComplete) {
        Apply();
        co_return;
    }
    // _asked is not stored, so a question put aside comes back on the next run, but not through
    // this path in the current one.
    if (_asked) co_return;
    RequestTracking();
}

void AppTrackingTrnsparencyManager::RequestTracking(std::function<void(TrackingStatus)> done) {
    // Asked again while the question is shown: every caller gets the one answer.
    if (auto earlier = std::move(_done); earlier && done)
        _done = [earlier = std::move(earlier), done = std::move(done)](TrackingStatus s) {
            // Callers hear the answer in the order in which they asked.
            earlier(s);
            done(s);
        };
    else
        _done = earlier ? std::move(earlier) : std::move(done);
    ITrackingQuestion& question = GameContext::Current().TrackingQuestion();
    _asked = true;
    if (question.IsOpen()) return;
    question.Open(Bound(this, [this](TrackingStatus s) {
        // NotDetermined means the question was put aside: nothing is stored, yet the waiting
        // callers are still told.
        if (s != TrackingStatus::NotDetermined) Answer(s);
        auto done = std::move(_done);
        // Emptied before the call, so a callback that asks again starts with a fresh _done.
        _done = nullptr;
        if (done) done(s);
    }));
}

void AppTrackingTrnsparencyManager::Answer(TrackingStatus status) {
    if (status == TrackingStatus::NotDetermined) return;
    _status = status;
    _isATTComplete = true;
    PreferenceStore& store = PreferenceStore::Default();
    // Init reads 1 as Authorized and 2 as Denied, so the enum's numbers are part of the saved
    // format.
    store.SetInt(TRACKING_KEY, static_cast<int32_t>(status));
    store.Flush();
    Apply();
}

void AppTrackingTrnsparencyManager::Apply() const {
    bool allowed = _status == TrackingStatus::Authorized;
    Log::Info(std::string("Tracking consent: ") + (allowed ? "authorized" : "denied"));
    ADManager::Instance()->SetTrackingConsent(allowed);
    AnalyticsManager::Instance()->SetUserProperty("tracking_consent", allowed ? "authorized" : "denied");
}

} // namespace Orvane
