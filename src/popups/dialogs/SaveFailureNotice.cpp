/*
 * Turns failed player file writes into a message box, with two flags that hold back further boxes
 * while one is waiting or once one was closed.
 */
#include "popups/dialogs/SaveFailureNotice.h"

#include "core/GameContext.h"
#include "platform/storage/PlayerFileWrites.h"
#include "popups/dialogs/MessageBox.h"
#include "ui/TextLookup.h"

namespace Orvane {

SaveFailureNotice::~SaveFailureNotice() {
    // Only an installed notice removes the listener, whose callback holds `this`.
    if (_installed) PlayerFileWrites::SetFailureListener({});
}

SaveFailureNotice& SaveFailureNotice::Current() { return GameContext::Current().SaveNotice(); }

void SaveFailureNotice::Install() {
    _installed = true;
    PlayerFileWrites::SetFailureListener([this](const std::string&) { OnFailure(); });
}

void SaveFailureNotice::OnFailure() {
    if (_seen || _queued) return;
    _queued = true;
    // Given as both confirm and exit callback, so either way out marks the notice as seen.
    auto closed = [this] {
        _seen = true;
        _queued = false;
    };
    MessageBoxUtility::MessageBoxConfirm(TextLookup::Get(kTextKey), closed, closed);
}

void SaveFailureNotice::BoxesCleared() {
    if (!_seen) _queued = false;
}

} // namespace Orvane
