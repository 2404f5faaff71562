#include "popups/dialogs/SaveFailureNotice.h"

#include "platform/storage/PlayerFileWrites.h"
#include "popups/dialogs/MessageBox.h"
#include "ui/TextLookup.h"

namespace Orvane::SaveFailureNotice {

namespace {
bool g_queued = false;
bool g_seen = false;

void OnFailure() {
    if (g_seen || g_queued) return;
    g_queued = true;
    auto closed = [] {
        g_seen = true;
        g_queued = false;
    };
    MessageBoxUtility::MessageBoxConfirm(TextLookup::Get(kTextKey), closed, closed);
}
} // namespace

void Install() {
    PlayerFileWrites::SetFailureListener([](const std::string&) { OnFailure(); });
}

void BoxesCleared() {
    if (!g_seen) g_queued = false;
}

bool Seen() { return g_seen; }

void ResetForTests() {
    g_queued = g_seen = false;
    PlayerFileWrites::SetFailureListener({});
}

} // namespace Orvane::SaveFailureNotice
