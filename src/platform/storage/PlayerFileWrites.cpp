/*
 * Keeps one process-wide record of write outcomes: Report updates it and calls the listener
 * directly, before returning to the writer.
 */
#include "platform/storage/PlayerFileWrites.h"

#include "platform/engine/Log.h"

namespace Orvane::PlayerFileWrites {

namespace {
struct State {
    std::function<void(const std::string&)> listener;
    int failures = 0;
    bool failing = false;
};
State& S() {
    static State s;
    return s;
}
} // namespace

void Report(bool written, const std::string& error) {
    State& s = S();
    if (written) {
        // Logged only on the first success after a failure, so ordinary saves stay quiet. The
        // failure count is not lowered.
        if (s.failing) Log::Info("Save: files are being written again");
        s.failing = false;
        return;
    }
    ++s.failures;
    // Updated before the listener runs, so it sees this failure in Failures() and Failing().
    s.failing = true;
    if (s.listener) s.listener(error);
}

void SetFailureListener(std::function<void(const std::string& error)> onFailure) { S().listener = std::move(onFailure); }

int Failures() { return S().failures; }
bool Failing() { return S().failing; }

void ResetForTests() { S() = State{}; }

} // namespace Orvane::PlayerFileWrites
